// VXScriptLexer: the lexical rules of script text. A carriage return ends a
// line, and so does a line feed that does not follow one (CR, CR LF and LF
// line ends alike); the line feed of a CR LF, tabs, other control bytes, DEL
// and bytes from 0x80 up are white space. A token runs up to white space except inside a double-quoted
// or single-quoted part, which only the same quote closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class VXScriptLexer {
 public:
  enum class TokenStatus { Token, LineEnd, Unquote };

  VXScriptLexer() = default;
  // Takes the file's bytes; line feeds that end lines become CRs, and a CR is
  // appended so the last line is ended.
  explicit VXScriptLexer(std::string text);

  static bool isWhite(uint8_t c) { return c <= 0x20 || c >= 0x7F; }

  void skipWhite();    // over white space and line ends
  void skipBlanks();   // over white space on the current line
  void skipLine();     // past the CR that ends the current line
  bool atEnd() const { return pos_ >= text_.size(); }
  bool atLineEnd() const { return atEnd() || text_[pos_] == '\r'; }
  uint8_t peek() const { return atEnd() ? 0 : static_cast<uint8_t>(text_[pos_]); }
  void advance(size_t n = 1) { pos_ = pos_ + n < text_.size() ? pos_ + n : text_.size(); }
  bool startsWith(std::string_view s) const { return std::string_view(text_).substr(pos_).starts_with(s); }

  // Scans one token from the read position (blanks already skipped). With
  // firstWord, "=" outside quotes also ends the token and belongs to it. A
  // quote still open at the line end gives Unquote (the position is then at
  // that line end).
  TokenStatus token(bool firstWord, std::string_view& out);

  size_t position() const { return pos_; }
  void setPosition(size_t p) { pos_ = p < text_.size() ? p : text_.size(); }
  const std::string& text() const { return text_; }
  // 1-based line of an offset: the CRs before it, plus one.
  int32_t lineOf(size_t offset) const;
  // The text from an offset to its line end, at most `limit` bytes.
  std::string lineText(size_t offset, size_t limit) const;

 private:
  std::string text_;
  size_t pos_ = 0;
};
