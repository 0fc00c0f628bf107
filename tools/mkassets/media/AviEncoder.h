#pragma once
// Encodes cairo frames into an AVI file with MPEG-4 part 2 (FFmpeg's libraries), with every
// bit-exact switch on so that the same frames give the same file.

#include "CairoCanvas.h"

#include <memory>
#include <string>

namespace mkassets {

class AviEncoder {
public:
    AviEncoder();
    ~AviEncoder();
    AviEncoder(const AviEncoder&) = delete;
    AviEncoder& operator=(const AviEncoder&) = delete;

    bool open(const std::string& path, int width, int height, int fps, std::string* error);
    // The canvas must have the size given to open.
    bool add_frame(const CairoCanvas& canvas, std::string* error);
    // Flushes the encoder and writes the index; the file is complete only after this.
    bool finish(std::string* error);

private:
    struct State;
    bool drain(bool flushing, std::string* error);
    std::unique_ptr<State> m;
};

}  // namespace mkassets
