#pragma once
// The line rule of the army list files: a line ends at CR (an LF right after it is skipped),
// an LF alone does not end a line, byte 26 ends the file, lines have no length limit. A file
// without any CR before its end (or its first byte 26), as Linux editors and copy-paste write
// it, ends its lines at LF instead. A UTF-8 byte-order mark at the start is skipped.
// LineWriter ends every line with CR LF.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class LineReader {
public:
    explicit LineReader(std::istream& in);

    // Reads the next line into `line` (without its end). At the end of the file it gives an
    // empty line and returns false.
    bool ReadLine(std::string& line);
    // True when no byte is left before the end of the file or a byte 26.
    bool AtEnd();
    // True when the stream reported a read error (not the ordinary end of the file).
    bool Failed() const { return failed_; }

    // True when the lines end at LF (the file has no CR before its end).
    bool EndsLinesAtLf();

private:
    bool Fill();    // reads the next chunk in place of the last; false at end or error
    bool Append();  // reads the next chunk behind what is held; false at end or error
    // Decides the line end once, reading on until a CR, a byte 26 or the end, and skips a
    // byte-order mark.
    void Prepare();

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;  // end of stream or byte 26 reached
    bool failed_ = false;
    bool prepared_ = false;
    char lineEnd_ = '\r';
};

// Splits bytes into lines by the same rule.
std::vector<std::string> SplitLines(std::string_view bytes);

class LineWriter {
public:
    explicit LineWriter(std::string& out) : out_(out) {}
    void WriteLine(std::string_view line) {
        out_.append(line);
        out_.append("\r\n");
    }

private:
    std::string& out_;
};

}  // namespace korvath
