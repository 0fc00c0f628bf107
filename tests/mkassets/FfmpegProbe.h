#pragma once
// Decodes a whole media file with FFmpeg and reports what a player would see of its first stream.

#include <string>

struct ProbeResult {
    bool ok = false;
    std::string codec;
    int width = 0, height = 0;       // video
    double fps = 0;                  // video
    long frames = 0;                 // decoded video frames
    int channels = 0, sample_rate = 0;  // audio
    long samples = 0;                // decoded audio samples per channel
    float peak = 0;                  // largest audio sample magnitude
};

ProbeResult decode_media(const std::string& path);
