#pragma once
// The one place where stored bytes become display text and typed text becomes bytes:
// valid UTF-8 is shown as UTF-8, anything else as Windows-1252; typed text is stored as UTF-8.

#include <QString>
#include <string>
#include <string_view>

namespace korvath {

QString ToDisplay(std::string_view bytes);
std::string FromDisplay(const QString& text);

// A name as menus and tool tips show it: at most `maxChars` characters, a longer one shortened
// in the middle ("…"), as the printouts do, so that names differing at their end stay apart
// and a menu never runs off the screen.
QString ShortenedName(const QString& name, int maxChars = 48);

// A file name a file system takes: at most `maxBytes` bytes in UTF-8 (255 on Linux). A longer
// name keeps its beginning and its end (which holds the kind and ".pdf"), whole characters,
// with "…" between.
QString FileNameWithin(const QString& name, int maxBytes = 255);

}  // namespace korvath
