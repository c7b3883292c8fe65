/*
 * Checks what FormDetector makes of the raw bytes of a text: the encoding, a character outside the
 * PC set, a byte order mark, the prevailing line end and whether the last line is ended. Each
 * table row goes through new detectors that take the bytes with feed() and give the verdict with
 * result(), which is compared field by field. The bytes are also fed in pieces, since the verdict
 * may depend only on them and not on how a reader splits them.
 */
#include "charset/form_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using charset::Encoding;
using charset::FileForm;
using charset::FormDetector;
using charset::LineEnd;

// Each call uses a new detector, because feed() accumulates: the bytes of one case would otherwise
// count towards the next. With readsUtf8 false the bytes are fed the same way and only the
// question put to result() differs.
FileForm formOf(std::string_view bytes, bool readsUtf8 = true) {
  FormDetector d;
  d.feed(bytes);
  return d.result(readsUtf8);
}

// The same file fed a byte at a time: a character cut between two reads
// (a block boundary of the reader) is the same character.
FileForm formByteByByte(std::string_view bytes) {
  FormDetector d;
  // The view points at the loop's own c, which is gone after the call, so the detector has to keep
  // an unfinished character or a pending CR in its own state and not as a view.
  for (char c : bytes) d.feed(std::string_view(&c, 1));
  return d.result(true);
}

struct ReadingCase {
  const char* name;
  std::string bytes;
  Encoding encoding;
  // Tells two ways to Encoding::Bytes apart: true for well-formed UTF-8 with a character the PC
  // set lacks, as E2 82 AC, and false for bytes that are not valid UTF-8, as a lone E9.
  bool outsideSet;
  bool mark;
};

// The reading rule: which files are UTF-8 read into the PC set.
TEST(FormDetector, ReadingRule) {
  const ReadingCase cases[] = {
      {"ascii", "plain text\r\nsecond\r\n", Encoding::Either, false, false},
      {"empty", "", Encoding::Either, false, false},
      {"accented utf-8", "Caf\xC3\xA9 cr\xC3\xA8me\n", Encoding::Utf8, false, false},
      {"box drawing utf-8", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n", Encoding::Utf8, false, false},
      {"utf-8 with an emoji", "caf\xC3\xA9 \xF0\x9F\x98\x80\n", Encoding::Bytes, true, false},
      {"utf-8 with a euro sign", "5 \xE2\x82\xAC\n", Encoding::Bytes, true, false},
      {"cjk", "\xE4\xB8\xAD\xE6\x96\x87\n", Encoding::Bytes, true, false},
      // a glyph of a control code stands for itself only as the control code
      {"smiling face code point", "\xE2\x98\xBA\n", Encoding::Bytes, true, false},
      {"latin-1", "Caf\xE9 cr\xE8me\n", Encoding::Bytes, false, false},
      {"pc bytes", "\xC9\xCD\xBB\r\n\xBA \xBA\r\n", Encoding::Bytes, false, false},
      {"byte order mark and ascii", "\xEF\xBB\xBFhello\n", Encoding::Utf8, false, true},
      {"byte order mark and accents", "\xEF\xBB\xBF\xC3\xA9\n", Encoding::Utf8, false, true},
      {"byte order mark not at the start", "a\xEF\xBB\xBF\n", Encoding::Bytes, true, false},
      {"overlong slash", "\xC0\xAF\n", Encoding::Bytes, false, false},
      {"surrogate", "\xED\xA0\x80\n", Encoding::Bytes, false, false},
      {"lone continuation byte", "abc\xA9\n", Encoding::Bytes, false, false},
      {"sequence cut by the line end", "caf\xC3\n\xA9\n", Encoding::Bytes, false, false},
      {"sequence cut by the end of the file", "caf\xC3", Encoding::Bytes, false, false},
      {"control codes stay themselves", "\x0C\x01\x7F\xC3\xA9\n", Encoding::Utf8, false, false},
  };
  for (const ReadingCase& c : cases) {
    for (const FileForm& f : {formOf(c.bytes), formByteByByte(c.bytes)}) {
      EXPECT_EQ(f.encoding, c.encoding) << c.name;
      EXPECT_EQ(f.outsideSet, c.outsideSet) << c.name;
      EXPECT_EQ(f.byteOrderMark, c.mark) << c.name;
    }
    // Forced to PC bytes, every file is bytes, its mark included.
    const FileForm pc = formOf(c.bytes, false);
    // Even plain ASCII, which is Either under the UTF-8 reading, becomes Bytes here.
    EXPECT_EQ(pc.encoding, Encoding::Bytes) << c.name;
    EXPECT_FALSE(pc.byteOrderMark) << c.name;
    EXPECT_FALSE(pc.outsideSet) << c.name;
  }
}

struct LineEndCase {
  const char* name;
  // A std::string can hold 0s as data, but a row that contains them needs an explicit length, as a
  // plain literal would end at the first 0.
  std::string bytes;
  // The most frequent line end wins, and a CR LF counts once, not as a CR and an LF:
  // "a\r\nb\nc\nd\n" has one CR LF against three LFs and gives Lf.
  LineEnd end;
  // False when text is left after the last line end, or when there is text and no line end, as in
  // "abc".
  bool finalEnd;
};

TEST(FormDetector, LineEndsAndTheLastLine) {
  const LineEndCase cases[] = {
      {"lf", "a\nb\n", LineEnd::Lf, true},
      {"cr lf", "a\r\nb\r\n", LineEnd::CrLf, true},
      {"cr", "a\rb\r", LineEnd::Cr, true},
      {"mostly lf", "a\r\nb\nc\nd\n", LineEnd::Lf, true},
      {"mostly cr lf", "a\r\nb\r\nc\n", LineEnd::CrLf, true},
      {"tie goes to cr lf", "a\r\nb\n", LineEnd::CrLf, true},
      {"no final line end", "a\nb", LineEnd::Lf, false},
      {"one line without end", "abc", LineEnd::Unknown, false},
      {"empty", "", LineEnd::Unknown, true},
      {"0s after the last line end are no line", std::string("a\r\n\0\0", 5), LineEnd::CrLf, true},
  };
  for (const LineEndCase& c : cases) {
    for (const FileForm& f : {formOf(c.bytes), formByteByByte(c.bytes)}) {
      EXPECT_EQ(f.lineEnd, c.end) << c.name;
      EXPECT_EQ(f.finalLineEnd, c.finalEnd) << c.name;
    }
  }
}

struct LongCase {
  const char* name;
  std::string bytes;
  Encoding encoding;
  bool outsideSet;
  bool mark;
  LineEnd end;
  bool finalEnd;
};

// A run of ASCII without line ends, so it adds nothing to the evidence for an encoding or a line
// end.
std::string plain(size_t n) { return std::string(n, 'x'); }

// Texts long enough for plain ASCII to be taken many bytes at a time, with
// what the byte-by-byte rule must still see among it; each fed whole, a
// byte at a time, and cut in two at every place (a character, a CR LF or
// a mark between two blocks of the reader).
TEST(FormDetector, TheSameFormHoweverTheTextIsCut) {
  // The long runs stand on both sides of the odd bytes, so a fast path has to stop in time and
  // start again correctly. C4 80 decodes to 4 * 40h + 0 = 100h, a well-formed letter without a PC
  // code, hence Bytes with outsideSet true.
  const LongCase cases[] = {
      {"ascii", plain(40) + "\r\n" + plain(17) + "\r\n", Encoding::Either, false, false, LineEnd::CrLf, true},
      {"two-byte letters among ascii", plain(33) + "caf\xC3\xA9\n" + plain(20) + "\xC3\xA8\n", Encoding::Utf8,
       false, false, LineEnd::Lf, true},
      {"three-byte box corner among ascii", plain(30) + "\xE2\x94\x8C" + plain(30) + "\n", Encoding::Utf8, false, false,
       LineEnd::Lf, true},
      {"a two-byte letter the set lacks", plain(40) + "\xC4\x80" + plain(5) + "\n", Encoding::Bytes, true, false,
       LineEnd::Lf, true},
      {"a lone continuation byte", plain(37) + "\xA9" + plain(20) + "\n", Encoding::Bytes, false, false, LineEnd::Lf,
       true},
      {"a lead byte before ascii", plain(37) + "\xC3" + plain(20) + "\n", Encoding::Bytes, false, false, LineEnd::Lf,
       true},
      {"two lead bytes", plain(30) + "\xC3\xC3" + plain(10) + "\n", Encoding::Bytes, false, false, LineEnd::Lf, true},
      {"an overlong two-byte slash", plain(37) + "\xC1\xAF" + plain(20) + "\n", Encoding::Bytes, false, false,
       LineEnd::Lf, true},
      {"utf-8 until one bad byte at the very end", "caf\xC3\xA9\n" + plain(3000) + "\n\xE9", Encoding::Bytes, false,
       false, LineEnd::Lf, false},
      {"ascii until an emoji at the very end", plain(3000) + "\n\xF0\x9F\x98\x80", Encoding::Bytes, true, false,
       LineEnd::Lf, false},
      {"a byte order mark before long lines", "\xEF\xBB\xBF" + plain(40) + "\r\n" + plain(40) + "\r\n",
       Encoding::Utf8, false, true, LineEnd::CrLf, true},
      {"a mark's bytes later are a character the set lacks", plain(20) + "\xEF\xBB\xBF" + plain(20) + "\n",
       Encoding::Bytes, true, false, LineEnd::Lf, true},
      {"0s inside and after the lines", plain(20) + std::string("\0\0", 2) + plain(20) + "\r\n" +
                                            std::string(30, '\0'),
       Encoding::Either, false, false, LineEnd::CrLf, true},
      {"a 0 inside a character", plain(20) + std::string("\xC3\0\xA9", 3) + plain(20) + "\n", Encoding::Bytes, false,
       false, LineEnd::Lf, true},
      {"lone CRs between long runs", plain(20) + "\r" + plain(20) + "\r" + plain(20) + "\r\n", Encoding::Either, false,
       false, LineEnd::Cr, true},
      {"a CR at the very end", plain(20) + "\n" + plain(20) + "\r", Encoding::Either, false, false, LineEnd::Lf,
       true},
      {"pc bytes between long runs", plain(20) + "\xC9\xCD\xBB" + plain(20) + "\r\n" + plain(20), Encoding::Bytes,
       false, false, LineEnd::CrLf, false},
  };
  for (const LongCase& c : cases) {
    std::vector<FileForm> forms{formOf(c.bytes), formByteByByte(c.bytes)};
    // Runs from 1 to size - 1, so neither half is empty. The rows with 3000 letters dominate the
    // running time: 3008 bytes give 3007 cuts, each feeding the whole text again, about 9 MB in
    // all.
    for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
      FormDetector d;
      d.feed(std::string_view(c.bytes).substr(0, cut));
      d.feed(std::string_view(c.bytes).substr(cut));
      forms.push_back(d.result(true));
    }
    for (size_t i = 0; i < forms.size(); ++i) {
      const FileForm& f = forms[i];
      // 0: whole; 1: a byte at a time; then cut after byte i - 1.
      EXPECT_EQ(f.encoding, c.encoding) << c.name << " feed " << i;
      EXPECT_EQ(f.outsideSet, c.outsideSet) << c.name << " feed " << i;
      EXPECT_EQ(f.byteOrderMark, c.mark) << c.name << " feed " << i;
      EXPECT_EQ(f.lineEnd, c.end) << c.name << " feed " << i;
      EXPECT_EQ(f.finalLineEnd, c.finalEnd) << c.name << " feed " << i;
    }
  }
}

}  // namespace
