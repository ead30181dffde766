#pragma once
#include <string>
#include <vector>

namespace kw {

// 16-bit PCM mono WAV. Samples are clamped to [-1, 1]. Throws std::runtime_error when the file
// cannot be written.
void writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace kw
