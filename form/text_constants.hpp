// The main script's text constants, built at compile time in code page 437:
// the frame, the title, the prompts, the labels and the error line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "delays/result_texts.hpp"
#include "strings/text_constant.hpp"

namespace bpm {

namespace cp437 {
inline constexpr std::uint8_t kTopLeft = 0xDA;
inline constexpr std::uint8_t kHorizontal = 0xC4;
inline constexpr std::uint8_t kTopRight = 0xBF;
inline constexpr std::uint8_t kVertical = 0xB3;
inline constexpr std::uint8_t kBottomLeft = 0xC0;
inline constexpr std::uint8_t kBottomRight = 0xD9;
}  // namespace cp437

/// A fixed-length code page 437 byte string, built at compile time.
template <std::size_t N>
struct TextBytes {
  std::array<std::uint8_t, N> bytes{};

  // The result points into this object's bytes and copies nothing, so the object must outlive
  // every TextConstant made from it. N must fit in 16 bits.
  constexpr TextConstant constant() const {
    return {static_cast<std::uint16_t>(N), N == 0 ? nullptr : bytes.data()};
  }
};

// N has to be given, as it cannot be deduced from N + 1. The extra one is the literal's closing
// zero, which is not copied; a text of any other length than N does not compile.
template <std::size_t N>
constexpr TextBytes<N> ascii(const char (&text)[N + 1]) {
  TextBytes<N> result;
  for (std::size_t i = 0; i < N; ++i) result.bytes[i] = static_cast<std::uint8_t>(text[i]);
  return result;
}

/// first, then `middle` repeated to fill, then last.
template <std::size_t N>
constexpr TextBytes<N> framed(std::uint8_t first, std::uint8_t middle, std::uint8_t last) {
  TextBytes<N> result;
  // The fill comes first because it covers the whole row; the two ends then replace its outer
  // bytes. framed<41> gives one corner, 39 middle bytes and one corner.
  result.bytes.fill(middle);
  result.bytes.front() = first;
  result.bytes.back() = last;
  return result;
}

/// The script's text-constant store, in the order in which the script uses them.
struct TextConstantStore {
  // The frame is 41 wide, and the main script draws it from column 20 to column 60. The title and
  // the credit start at column 21 and are 39 long, so they end at column 59, just before the side
  // at column 60. A change of one width needs the others and the script's columns changed with it.
  TextBytes<41> top_border = framed<41>(cp437::kTopLeft, cp437::kHorizontal, cp437::kTopRight);
  TextBytes<2> left_edge = {{cp437::kVertical, ' '}};
  TextBytes<39> title = ascii<39>("       Gavrendolmiquastenborluxe       ");
  // Printed three times: to the right of the title and on both sides of the credit.
  TextBytes<1> side = {{cp437::kVertical}};
  TextBytes<41> empty_row = framed<41>(cp437::kVertical, ' ', cp437::kVertical);
  TextBytes<39> credit = ascii<39>("  Delay times in milliseconds per note ");
  TextBytes<41> bottom_border =
      framed<41>(cp437::kBottomLeft, cp437::kHorizontal, cp437::kBottomRight);
  TextBytes<16> prompt_bpm = ascii<16>("Enter songs BPM ");
  // The label texts are defined outside this store, so a change of a text's length needs both the
  // member's size and the argument of ascii changed here.
  TextBytes<26> label_4 = ascii<26>(kLabel4Text);
  TextBytes<26> label_8 = ascii<26>(kLabel8Text);
  TextBytes<27> label_16 = ascii<27>(kLabel16Text);
  TextBytes<27> label_32 = ascii<27>(kLabel32Text);
  TextBytes<27> label_64 = ascii<27>(kLabel64Text);
  TextBytes<10> prompt_more = ascii<10>("More (Y/n)");
  // The script compares the answer with this text and then with the lower-case one; an answer
  // equal to neither starts another round.
  TextBytes<1> answer_upper_n = ascii<1>("N");
  TextBytes<1> answer_lower_n = ascii<1>("n");
  TextBytes<38> range_error = ascii<38>(kRangeErrorText);
};

// The constants below keep pointers into this object, which a constexpr pointer allows only for
// static storage. Being inline, it is one object for the whole program, and it must stand before
// them.
inline constexpr TextConstantStore kTextStore{};

inline constexpr TextConstant TEXT_TOP_BORDER = kTextStore.top_border.constant();
inline constexpr TextConstant TEXT_LEFT_EDGE = kTextStore.left_edge.constant();
inline constexpr TextConstant TEXT_TITLE = kTextStore.title.constant();
inline constexpr TextConstant TEXT_SIDE = kTextStore.side.constant();
inline constexpr TextConstant TEXT_EMPTY_ROW = kTextStore.empty_row.constant();
inline constexpr TextConstant TEXT_CREDIT = kTextStore.credit.constant();
inline constexpr TextConstant TEXT_BOTTOM_BORDER = kTextStore.bottom_border.constant();
inline constexpr TextConstant TEXT_PROMPT_BPM = kTextStore.prompt_bpm.constant();
inline constexpr TextConstant TEXT_LABEL_4 = kTextStore.label_4.constant();
inline constexpr TextConstant TEXT_LABEL_8 = kTextStore.label_8.constant();
inline constexpr TextConstant TEXT_LABEL_16 = kTextStore.label_16.constant();
inline constexpr TextConstant TEXT_LABEL_32 = kTextStore.label_32.constant();
inline constexpr TextConstant TEXT_LABEL_64 = kTextStore.label_64.constant();
inline constexpr TextConstant TEXT_PROMPT_MORE = kTextStore.prompt_more.constant();
inline constexpr TextConstant TEXT_ANSWER_UPPER_N = kTextStore.answer_upper_n.constant();
inline constexpr TextConstant TEXT_ANSWER_LOWER_N = kTextStore.answer_lower_n.constant();
inline constexpr TextConstant TEXT_RANGE_ERROR = kTextStore.range_error.constant();

}  // namespace bpm
