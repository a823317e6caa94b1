// The lexical rules of script text.
#include "engine/script/VXScriptLexer.h"

#include <algorithm>

VXScriptLexer::VXScriptLexer(std::string text) : text_(std::move(text)) {
  // A line feed not after a CR ends its line as a CR would; the text keeps its length.
  bool afterCr = false;
  for (char& c : text_) {
    const bool cr = c == '\r';
    if (c == '\n' && !afterCr) c = '\r';
    afterCr = cr;
  }
  text_.push_back('\r');
}

void VXScriptLexer::skipWhite() {
  while (!atEnd() && isWhite(static_cast<uint8_t>(text_[pos_]))) ++pos_;
}

void VXScriptLexer::skipBlanks() {
  while (!atLineEnd() && isWhite(static_cast<uint8_t>(text_[pos_]))) ++pos_;
}

void VXScriptLexer::skipLine() {
  while (!atLineEnd()) ++pos_;
  if (!atEnd()) ++pos_;
}

VXScriptLexer::TokenStatus VXScriptLexer::token(bool firstWord, std::string_view& out) {
  const size_t start = pos_;
  char quote = 0;
  while (!atEnd()) {
    const uint8_t c = static_cast<uint8_t>(text_[pos_]);
    if (quote) {
      // Inside quotes every printable byte and the tab belong to the token.
      if (c < 0x20 && c != '\t') {
        while (!atLineEnd()) ++pos_;
        out = std::string_view(text_).substr(start, pos_ - start);
        return TokenStatus::Unquote;
      }
      if (c == static_cast<uint8_t>(quote)) quote = 0;
      ++pos_;
      continue;
    }
    if (isWhite(c)) break;
    ++pos_;
    if (c == '"' || c == '\'') quote = static_cast<char>(c);
    else if (firstWord && c == '=') break;
  }
  out = std::string_view(text_).substr(start, pos_ - start);
  return out.empty() ? TokenStatus::LineEnd : TokenStatus::Token;
}

int32_t VXScriptLexer::lineOf(size_t offset) const {
  offset = std::min(offset, text_.size());
  return 1 + static_cast<int32_t>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\r'));
}

std::string VXScriptLexer::lineText(size_t offset, size_t limit) const {
  offset = std::min(offset, text_.size());
  size_t end = offset;
  while (end < text_.size() && text_[end] != '\r' && end - offset < limit) ++end;
  return text_.substr(offset, end - offset);
}
