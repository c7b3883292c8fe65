#include "tools/files/text_output.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/text_source.h"
#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"
#include "tools/files/disk_stamp.h"
#include "tools/files/line_match.h"
#include "tools/files/tab_expansion.h"
#include "tools/files/text_reader.h"
#include "tools/files/text_writer.h"

namespace files {

namespace {

constexpr size_t kWidth = core::TextBuffer::kFullWidth;
constexpr size_t kTabStop = 8;

// A line of the source as the loader made it a text line, with its bytes.
struct SourceLine {
  std::string text;  // expanded, without trailing blanks
  RawLine raw;
  // It is one whole text line (not cut or wrapped).
  bool fits = false;
};

// The source's lines that the text holds, one after another.
class SourceLines {
 public:
  SourceLines(core::Program& p, const core::TextSource& source, int16_t step) : reader_(p, buffer_) {
    reader_.open(source.name.view(), step, source.form);
    if (source.firstOffset != 0) reader_.seekTo(source.firstOffset);
    left_ = source.lineCount;
  }
  ~SourceLines() { reader_.close(); }

  bool next(SourceLine& line) {
    if (left_ <= 0 || reader_.atEnd()) return false;
    --left_;
    // One character more than a line holds is enough to tell a long one.
    std::string read = expandTabsBeforeKeys(reader_.readLine(kWidth + 1, {}, &line.raw));
    line.fits = line.raw.whole && read.size() <= kWidth;
    read.erase(read.find_last_not_of(' ') + 1);
    line.text = std::move(read);
    return true;
  }

 private:
  ReadBuffer buffer_;
  TextReader reader_;
  int32_t left_ = 0;
};

uint64_t hashOf(std::string_view s) { return std::hash<std::string_view>{}(s); }

// A source that no longer opens (made unreadable since) must not stop the
// save: the text is then written alone.
bool opens(core::Program& p, std::string_view path) {
  uint16_t handle = 0;
  if (errors::openForReading(p, path, handle) != 0) return false;
  errors::closeFile(p, handle);
  return true;
}

// The tabs (and blanks) a source line begins with and the columns they
// fill; nothing when they hold no tab.
struct Indent {
  std::string_view bytes;
  size_t columns = 0;
};

Indent tabIndent(std::string_view raw) {
  Indent in;
  bool tab = false;
  size_t k = 0;
  for (; k < raw.size() && (raw[k] == ' ' || raw[k] == '\t'); ++k) {
    if (raw[k] == '\t') {
      tab = true;
      in.columns = (in.columns / kTabStop + 1) * kTabStop;
    } else {
      ++in.columns;
    }
  }
  if (!tab) return {};
  in.bytes = raw.substr(0, k);
  return in;
}

}  // namespace

charset::FileForm writtenTextForm(core::Program& p) {
  return charset::writtenForm(core::textSource(p).form, p.platform.files.textSetting());
}

void writeTextLines(core::Program& p, TextWriter& w, bool atFileEnd) {
  core::TextBuffer& t = p.text;
  const core::TextSource& source = core::textSource(p);
  const charset::FileForm form = writtenTextForm(p);
  w.setForm(form.encoding, form.lineEnd);
  const int n = t.lineCount;
  std::vector<std::string_view> lines(size_t(std::max(n, 0)));
  for (int i = 1; i <= n; ++i) {
    t.recomputeUsedLength(i);
    lines[size_t(i - 1)] = t.line(i).substr(0, size_t(t.usedLength[i]));
  }
  if (form.byteOrderMark && source.firstLine == 1) w.writeBytes(charset::kByteOrderMark);

  const bool fromSource =
      source.fromFile() && unchangedSinceStamped(p, source.name.view()) && opens(p, source.name.view());
  LineMatch match{std::vector<int32_t>(lines.size(), -1), std::vector<int32_t>(lines.size(), -1)};
  // The source's lines, read once: matched, then written from.
  std::vector<SourceLine> from;
  if (fromSource) {
    std::vector<uint64_t> textHashes, sourceHashes;
    std::vector<bool> usable;
    for (std::string_view l : lines) textHashes.push_back(hashOf(l));
    SourceLines all(p, source, errors::step::kSaveText);
    for (SourceLine s; all.next(s); s = SourceLine{}) {
      sourceHashes.push_back(hashOf(s.text));
      usable.push_back(s.fits);
      from.push_back(std::move(s));
    }
    match = matchLines(textHashes, sourceHashes, usable);
  }
  auto sourceLine = [&](int32_t j) -> const SourceLine* {
    return j >= 0 && size_t(j) < from.size() ? &from[size_t(j)] : nullptr;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const bool withEnd = i + 1 < lines.size() || !atFileEnd || form.finalLineEnd;
    if (match.same[i] >= 0) {
      const SourceLine* s = sourceLine(match.same[i]);
      if (s && s->fits && s->text == line) {
        w.writeBytes(s->raw.bytes);
        if (withEnd) {
          if (s->raw.end != charset::LineEnd::Unknown)
            w.writeBytes(charset::lineEndBytes(s->raw.end));
          else
            w.endLine();
        }
        continue;
      }
    }
    Indent indent;
    if (match.replaced[i] >= 0) {
      if (const SourceLine* s = sourceLine(match.replaced[i])) indent = tabIndent(s->raw.bytes);
    }
    if (indent.columns > 0 && line.size() > indent.columns &&
        line.find_first_not_of(' ') >= indent.columns) {
      w.writeBytes(indent.bytes);
      w.writeText(line.substr(indent.columns));
    } else {
      w.writeText(line);
    }
    if (withEnd) w.endLine();
  }
}

}  // namespace files
