// Writes an actors file of generated fighters for the default map:
//     fraymark_make_actors RUN_DIR FILE COUNT [samples|empty]
// FILE is relative to RUN_DIR; "empty" also writes RUN_DIR/bots/empty.lua.
#include "BenchWorld.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "usage: " << argv[0] << " RUN_DIR FILE COUNT [samples|empty]\n";
        return 2;
    }
    std::string kind = argc == 5 ? argv[4] : "samples";
    if (kind != "samples" && kind != "empty") {
        std::cerr << argv[0] << ": bots must be \"samples\" or \"empty\", not \"" << kind << "\"\n";
        return 2;
    }
    try {
        writeActorsFile(argv[1], argv[2], std::atoi(argv[3]),
                        kind == "empty" ? Bots::Empty : Bots::Samples);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
