#include <string>

#include "tools/popup/type_keys.h"
#include "popup_fixture.h"
#include "support/case_name.h"

namespace popup_tests {
namespace {

using namespace std::string_literals;

struct StuffCase {
  const char* name;
  uint16_t head;           // the buffer starts empty here (tail = head)...
  std::string typedAhead;  // ...and then holds these keys
  std::string keysToType;
  std::string expectedKeys;  // everything the BIOS hands out afterwards
  uint16_t expectedTail;
};

class TypeKeysTest : public PopUpTest, public ::testing::WithParamInterface<StuffCase> {};

TEST_P(TypeKeysTest, PlacesTheKeysAfterThoseWaiting) {
  const StuffCase& c = GetParam();
  setWord(bda::kKeyBufferHead, c.head);
  setWord(bda::kKeyBufferTail, c.head);
  popup::popUpState(p).keysToType = c.typedAhead;
  popup::typeKeys(p);
  popup::popUpState(p).keysToType = c.keysToType;
  popup::typeKeys(p);
  EXPECT_EQ(word(bda::kKeyBufferHead), c.head) << "the head is never moved";
  EXPECT_EQ(word(bda::kKeyBufferTail), c.expectedTail);
  EXPECT_EQ(popup::popUpState(p).keysToType.view(), "");
  EXPECT_EQ(keysWaiting(), c.expectedKeys);
}

const StuffCase kStuffCases[] = {
    {"TwentyIntoAnEmptyBufferLeaveFifteen", 30, "", "abcdefghijklmnopqrst", "abcdefghijklmno", 60},
    {"FifteenFromTheMiddleWrapToOneSlotBehindTheHead", 44, "", "abcdefghijklmnopq", "abcdefghijklmno", 42},
    {"TailOfSixtyWrapsToThirty", 60, "", "ab", "ab", 32},
    {"KeysTypedAheadStayFirstAndOursFillTheRest", 40, "xyz", "abcdefghijklmnopqrst", "xyzabcdefghijkl", 38},
    {"AFullBufferTakesNothing", 30, "abcdefghijklmno", "xyz", "abcdefghijklmno", 60},
    {"ExtendedKeysAsPairs", 30, "", "\0\x3b"s + "a" + "\0\x48"s, "\0\x3b"s + "a" + "\0\x48"s, 36},
    {"FourteenPlainAndOneExtendedMakeFifteenKeys", 30, "", "abcdefghijklmn\0\x44"s, "abcdefghijklmn\0\x44"s, 60},
    {"AnExtendedKeyIsNeverSplitAtTheLimit", 30, "", "abcdefghijklmno\0\x44"s, "abcdefghijklmno", 60},
    {"ALoneZeroAtTheEndIsDropped", 30, "", "ab\0"s, "ab", 34},
    {"NothingToType", 50, "", "", "", 50},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypeKeysTest, ::testing::ValuesIn(kStuffCases),
                         testing_support::CaseName());

TEST_F(PopUpTest, StuffedKeysLandInTheirSlotsWithTheScanCodeByteLeftAlone) {
  setWord(bda::kKeyBufferHead, 60);
  setWord(bda::kKeyBufferTail, 60);
  memory().write8(bda::kSegment, 61, 0x99);
  popup::popUpState(p).keysToType = "a\0\x3b"s;
  popup::typeKeys(p);
  EXPECT_EQ(memory().read8(bda::kSegment, 60), 'a');
  EXPECT_EQ(memory().read8(bda::kSegment, 61), 0x99) << "a plain key keeps the old scan byte";
  EXPECT_EQ(memory().read8(bda::kSegment, 30), 0);
  EXPECT_EQ(memory().read8(bda::kSegment, 31), 0x3b);
  EXPECT_EQ(word(bda::kKeyBufferTail), 32);
}

}  // namespace
}  // namespace popup_tests
