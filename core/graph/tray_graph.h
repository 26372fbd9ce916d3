#pragma once
// Which series the notification icon shows, from the stored selector tag:
// -1 (any negative value) none, slot for received data, slot + 100 for sent.
namespace pg {

struct TrayGraphSelection {
    bool Shown = false;
    int Slot = 0;
    bool Received = true;
};

inline TrayGraphSelection DecodeTaskbarGraphIndex(int index) {
    if (index < 0)
        return {};
    return {true, index % 100, index < 100};
}

} // namespace pg
