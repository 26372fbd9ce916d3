// Build tool: writes the application icon, drawn by the core's own picture
// code at the sizes the shell asks for, as an .ico file for the resource
// compiler. Runs on the build machine.
#include "core/icons/icon_file.h"
#include "core/icons/program_images.h"

#include <cstdio>
#include <exception>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pg_icon_writer OUTPUT.ico\n");
        return 2;
    }
    const char* path = argv[1];
    try {
        // Small and large icons at 96, 120 and 144 dpi, the 48-pixel view and
        // a larger one to scale down from.
        std::vector<pg::Pixmap> images;
        for (int size : {16, 20, 24, 32, 40, 48, 64})
            images.push_back(pg::DrawAppIcon(size));
        const std::vector<uint8_t> bytes = pg::EncodeIconFile(images);
        std::FILE* out = std::fopen(path, "wb");
        if (!out) {
            std::perror(path);
            return 1;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (std::fclose(out) != 0 || !written) {
            std::perror(path);
            std::remove(path); // a truncated icon must not look up to date
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pg_icon_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
