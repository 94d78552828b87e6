/*
 * Reads lines from a stream in chunks, whether they end in CR, CR LF or LF. The first question
 * asked of a reader runs Prepare, which settles the line end for the whole input; after that
 * ReadLine scans the buffer and Fill replaces it once used up. A byte 26 ends the text wherever it
 * stands, and what follows is ignored.
 */
#include "LineReader.h"

#include <cstring>
#include <sstream>

#include "common/TextFields.h"

namespace korvath {

namespace {
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEof = 26;
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(kChunk) {}

// Overwrites the buffer, so it may be called only when pos_ has reached size_; Append is the one
// that keeps the bytes held.
bool LineReader::Fill() {
    if (ended_)
        return false;
    if (buffer_.size() > kChunk)
        buffer_.resize(kChunk);  // a buffer grown by Prepare goes back to one chunk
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

bool LineReader::Append() {
    if (ended_)
        return false;
    buffer_.resize(size_ + kChunk);
    in_.read(buffer_.data() + size_, static_cast<std::streamsize>(kChunk));
    const auto got = static_cast<std::size_t>(in_.gcount());
    size_ += got;
    if (in_.bad())
        failed_ = true;
    if (got == 0) {
        ended_ = true;
        return false;
    }
    return true;
}

// Reads ahead to the first CR or byte 26, keeping all of it for ReadLine, so an input with neither
// is held in memory whole. One CR decides for every line: "a\nb\r\nc" gives the lines "a\nb" and
// "c".
void LineReader::Prepare() {
    prepared_ = true;
    std::size_t scanned = 0;
    for (;;) {
        while (scanned < size_ && buffer_[scanned] != kCr && buffer_[scanned] != kEof)
            ++scanned;
        if (scanned < size_) {
            lineEnd_ = buffer_[scanned] == kCr ? kCr : kLf;
            break;
        }
        if (!Append()) {
            lineEnd_ = kLf;  // no CR at all
            break;
        }
    }
    const std::string_view held(buffer_.data(), size_);
    if (held.starts_with(kUtf8ByteOrderMark))
        pos_ = kUtf8ByteOrderMark.size();
}

bool LineReader::EndsLinesAtLf() {
    if (!prepared_)
        Prepare();
    return lineEnd_ == kLf;
}

bool LineReader::AtEnd() {
    if (!prepared_)
        Prepare();
    if (pos_ >= size_ && !Fill())
        return true;
    if (buffer_[pos_] == kEof) {
        // Both are needed to make the end final: size_ hides the bytes left in the buffer, and
        // ended_ stops Fill from reading more.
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
        // The input ended inside a line without a line end; what was gathered still counts as a
        // line.
        if (pos_ >= size_ && !Fill())
            return true;
        const char* start = buffer_.data() + pos_;
        const std::size_t avail = size_ - pos_;
        std::size_t n = 0;
        while (n < avail && start[n] != lineEnd_ && start[n] != kEof)
            ++n;
        line.append(start, n);
        pos_ += n;
        if (n < avail) {
            if (start[n] == kEof) {
                ended_ = true;
                size_ = pos_;
                return true;
            }
            ++pos_;  // the line end
            if (lineEnd_ == kCr) {
                // The LF of a CR LF pair may be the first byte of the next chunk, so the buffer is
                // refilled before looking; otherwise that LF would start the next line.
                if (pos_ >= size_ && !Fill())
                    return true;
                if (buffer_[pos_] == kLf)
                    ++pos_;
            }
            return true;
        }
    }
}

// A line end closes a line and opens none: "a\n" gives one line, and empty input gives none.
std::vector<std::string> SplitLines(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    LineReader reader(in);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

}  // namespace korvath
