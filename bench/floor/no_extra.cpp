/*
 * Hands the floor window no Extra, so its tick skips that step.
 */
#include "floor_extra.h"

std::unique_ptr<pg::floor::Extra> pg::floor::MakeExtra() {
    return nullptr;
}
