#include "LineReader.h"

#include <cstring>

namespace korvath {

namespace {
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEof = 26;
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(kChunk) {}

bool LineReader::Fill() {
    if (ended_)
        return false;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    size_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    if (in_.bad()) {
        failed_ = true;
    }
    if (size_ == 0) {
        ended_ = true;
        return false;
    }
    return true;
}

bool LineReader::AtEnd() {
    if (pos_ >= size_ && !Fill())
        return true;
    if (buffer_[pos_] == kEof) {
        ended_ = true;
        size_ = pos_;
        return true;
    }
    return false;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (AtEnd())
        return false;
    for (;;) {
        if (pos_ >= size_ && !Fill())
            return true;
        const char* start = buffer_.data() + pos_;
        const std::size_t avail = size_ - pos_;
        std::size_t n = 0;
        while (n < avail && start[n] != kCr && start[n] != kEof)
            ++n;
        line.append(start, n);
        pos_ += n;
        if (n < avail) {
            if (start[n] == kEof) {
                ended_ = true;
                size_ = pos_;
                return true;
            }
            ++pos_;  // the CR
            if (pos_ >= size_ && !Fill())
                return true;
            if (buffer_[pos_] == kLf)
                ++pos_;
            return true;
        }
    }
}

std::vector<std::string_view> SplitCrLines(std::string_view bytes) {
    const std::size_t eof = bytes.find(kEof);
    if (eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t cr = bytes.find(kCr, start);
        if (cr == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, cr - start));
        start = cr + 1;
        if (start < bytes.size() && bytes[start] == kLf)
            ++start;
    }
    return lines;
}

}  // namespace korvath
