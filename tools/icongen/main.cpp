// icongen ICON-FILE: draws the program's icon and writes it as a Windows icon file.

#include <fstream>
#include <iostream>

#include "tools/icongen/IconDrawing.h"
#include "tools/icongen/IconFileWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icongen ICON-FILE\n";
        return 2;
    }
    const auto bytes = encodeIconFile(drawProgramIcon());
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "icongen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
