#include "screen/screen_writer.h"

#include "core/program.h"

namespace screen {

namespace {
constexpr int kRowBytes = 160, kCellBytes = 2, kPageBytes = 4096, kLastPage = 3;
}  // namespace

void ScreenWriter::detect(VideoTarget& t) {
  platform::VideoAdapter a = p_.platform.screen.findAdapter();
  t.segment = a.segment;
  t.retraceWait = a.retraceWait;
  t.detected = true;
}

void ScreenWriter::write(std::string_view text, int page, int row, int column, uint8_t attribute) {
  VideoTarget& target = p_.data.get<VideoTarget>();
  if (!target.detected) detect(target);

  int offset = (row - 1) * kRowBytes + (column - 1) * kCellBytes;
  if (page < 0 || page > kLastPage) return;
  offset += page * kPageBytes;
  p_.platform.screen.writeCells(platform::VideoAdapter{target.segment, target.retraceWait}, uint16_t(offset), text,
                                attribute);
}

}  // namespace screen
