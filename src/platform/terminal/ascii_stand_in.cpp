/*
 * Maps a character to one printable ASCII character in steps tried in a fixed order: ASCII stands
 * for itself, the box-drawing block goes through a switch, and the rest is looked up in a sorted
 * table, with "#" when nothing matches. The table is constant and the functions keep no state, so
 * calls are independent of each other. The result is always a single byte from space to tilde, so
 * a caller can swap it in cell for cell without shifting columns.
 */
#include "platform/terminal/ascii_stand_in.h"

#include <algorithm>
#include <array>
#include <utility>

namespace norvek {
namespace {

// One table row: character is the search key, ascii the answer. The answer must be printable,
// because asciiStandIn returns it unchecked.
struct StandIn {
  char32_t character;
  char ascii;
};

// By code point, for the binary search. The box-drawing block is left to
// boxDrawingStandIn.
constexpr std::array<StandIn, 135> kStandIns{{
    {U'\u00A1', '!'},   // ¡
    {U'\u00A2', 'c'},   // ¢
    {U'\u00A3', 'L'},   // £
    {U'\u00A5', 'Y'},   // ¥
    {U'\u00A7', 'S'},   // §
    {U'\u00AA', 'a'},   // ª
    {U'\u00AB', '<'},   // «
    {U'\u00AC', '-'},   // ¬
    {U'\u00B0', 'o'},   // °
    {U'\u00B1', '+'},   // ±
    {U'\u00B2', '2'},   // ²
    {U'\u00B5', 'u'},   // µ
    {U'\u00B6', 'P'},   // ¶
    {U'\u00B7', '.'},   // ·
    {U'\u00BA', 'o'},   // º
    {U'\u00BB', '>'},   // »
    {U'\u00BC', '%'},   // ¼
    {U'\u00BD', '%'},   // ½
    {U'\u00BF', '~'},   // ¿
    {U'\u00C4', 'A'},   // Ä
    {U'\u00C5', 'A'},   // Å
    {U'\u00C6', 'A'},   // Æ
    {U'\u00C7', 'C'},   // Ç
    {U'\u00C9', 'E'},   // É
    {U'\u00D1', 'N'},   // Ñ
    {U'\u00D6', 'O'},   // Ö
    {U'\u00DC', 'U'},   // Ü
    {U'\u00DF', 'B'},   // ß
    {U'\u00E0', 'a'},   // à
    {U'\u00E1', 'a'},   // á
    {U'\u00E2', 'a'},   // â
    {U'\u00E4', 'a'},   // ä
    {U'\u00E5', 'a'},   // å
    {U'\u00E6', 'a'},   // æ
    {U'\u00E7', 'c'},   // ç
    {U'\u00E8', 'e'},   // è
    {U'\u00E9', 'e'},   // é
    {U'\u00EA', 'e'},   // ê
    {U'\u00EB', 'e'},   // ë
    {U'\u00EC', 'i'},   // ì
    {U'\u00ED', 'i'},   // í
    {U'\u00EE', 'i'},   // î
    {U'\u00EF', 'i'},   // ï
    {U'\u00F1', 'n'},   // ñ
    {U'\u00F2', 'o'},   // ò
    {U'\u00F3', 'o'},   // ó
    {U'\u00F4', 'o'},   // ô
    {U'\u00F6', 'o'},   // ö
    {U'\u00F7', '/'},   // ÷
    {U'\u00F9', 'u'},   // ù
    {U'\u00FA', 'u'},   // ú
    {U'\u00FB', 'u'},   // û
    {U'\u00FC', 'u'},   // ü
    {U'\u00FF', 'y'},   // ÿ
    {U'\u0192', 'f'},   // ƒ
    {U'\u0393', 'G'},   // Γ
    {U'\u0398', 'O'},   // Θ
    {U'\u03A3', 'S'},   // Σ
    {U'\u03A6', 'F'},   // Φ
    {U'\u03A9', 'O'},   // Ω
    {U'\u03B1', 'a'},   // α
    {U'\u03B4', 'd'},   // δ
    {U'\u03B5', 'e'},   // ε
    {U'\u03C0', 'p'},   // π
    {U'\u03C3', 's'},   // σ
    {U'\u03C4', 't'},   // τ
    {U'\u03C6', 'f'},   // φ
    {U'\u2022', '*'},   // •
    {U'\u203C', '!'},   // ‼
    {U'\u207F', 'n'},   // ⁿ
    {U'\u20A7', 'P'},   // ₧
    {U'\u2190', '<'},   // ←
    {U'\u2191', '^'},   // ↑
    {U'\u2192', '>'},   // →
    {U'\u2193', 'v'},   // ↓
    {U'\u2194', '-'},   // ↔
    {U'\u2195', '|'},   // ↕
    {U'\u21A8', '|'},   // ↨
    {U'\u220E', '#'},   // ∎
    {U'\u2219', '.'},   // ∙
    {U'\u221A', 'v'},   // √
    {U'\u221E', '8'},   // ∞
    {U'\u221F', 'L'},   // ∟
    {U'\u2229', 'n'},   // ∩
    {U'\u2248', '~'},   // ≈
    {U'\u2261', '='},   // ≡
    {U'\u2264', '<'},   // ≤
    {U'\u2265', '>'},   // ≥
    {U'\u2302', '^'},   // ⌂
    {U'\u2310', '-'},   // ⌐
    {U'\u2320', '('},   // ⌠
    {U'\u2321', ')'},   // ⌡
    {U'\u2580', '"'},   // ▀
    {U'\u2584', '_'},   // ▄
    {U'\u2588', '#'},   // █
    {U'\u258C', '['},   // ▌
    {U'\u258F', '|'},   // ▏
    {U'\u2590', ']'},   // ▐
    {U'\u2591', ':'},   // ░
    {U'\u2592', '%'},   // ▒
    {U'\u2593', '#'},   // ▓
    {U'\u2594', '-'},   // ▔
    {U'\u2595', '|'},   // ▕
    {U'\u2596', '.'},   // ▖
    {U'\u2597', '.'},   // ▗
    {U'\u2598', '\''},  // ▘
    {U'\u2599', '#'},   // ▙
    {U'\u259A', '%'},   // ▚
    {U'\u259B', '#'},   // ▛
    {U'\u259C', '#'},   // ▜
    {U'\u259D', '\''},  // ▝
    {U'\u259E', '%'},   // ▞
    {U'\u259F', '#'},   // ▟
    {U'\u25A0', '#'},   // ■
    {U'\u25AC', '-'},   // ▬
    {U'\u25B2', '^'},   // ▲
    {U'\u25B6', '>'},   // ▶
    {U'\u25BA', '>'},   // ►
    {U'\u25BC', 'v'},   // ▼
    {U'\u25C0', '<'},   // ◀
    {U'\u25C4', '<'},   // ◄
    {U'\u25CB', 'o'},   // ○
    {U'\u25D8', '#'},   // ◘
    {U'\u25D9', '#'},   // ◙
    {U'\u263A', 'o'},   // ☺
    {U'\u263B', 'o'},   // ☻
    {U'\u263C', '*'},   // ☼
    {U'\u2640', '*'},   // ♀
    {U'\u2642', '*'},   // ♂
    {U'\u2660', '*'},   // ♠
    {U'\u2663', '*'},   // ♣
    {U'\u2665', '*'},   // ♥
    {U'\u2666', '*'},   // ♦
    {U'\u266A', '*'},   // ♪
    {U'\u266B', '*'},   // ♫
}};

// A new entry has to go in at its place by code point, since lower_bound could otherwise miss
// entries that are present; this makes a misplaced one fail the build. An array size larger than
// the list fails here too, because the zero entries filled in at the end would sort before U+266B.
// Equal neighbours pass, and the search then finds the first of them.
static_assert(std::is_sorted(kStandIns.begin(), kStandIns.end(),
                             [](const StandIn& a, const StandIn& b) {
                               return a.character < b.character;
                             }),
              "kStandIns is searched by code point");

// Both ends belong to the range. asciiStandIn tests it before the table, so a table entry for a
// code point in here would never be reached.
constexpr char32_t kBoxDrawingFirst = U'\u2500';
constexpr char32_t kBoxDrawingLast = U'\u257F';

// Lines along one direction are that line; every corner, tee and cross,
// where lines meet, is "+".
char boxDrawingStandIn(char32_t c) {
  // Weight and length are dropped: heavy U+2501 and the half line U+2574 give the same "-" as
  // U+2500. The double horizontal line keeps a character of its own, "=", while the double
  // vertical one shares "|".
  switch (c) {
    case U'\u2500':  // ─
    case U'\u2501':  // ━
    case U'\u2574':  // ╴
    case U'\u2576':  // ╶
      return '-';
    case U'\u2550':  // ═
      return '=';
    case U'\u2502':  // │
    case U'\u2503':  // ┃
    case U'\u2551':  // ║
    case U'\u2575':  // ╵
    case U'\u2577':  // ╷
      return '|';
    // The caller's range test lets in only code points of this block, so nothing foreign arrives
    // here; the cross U+253C is one that does.
    default:
      return '+';
  }
}

}  // namespace

char asciiStandIn(char32_t c) {
  // The bounds leave out control characters: a line feed or U+007F passes this test by, matches
  // nothing below and ends as "#".
  if (c >= U' ' && c <= U'~') return static_cast<char>(c);
  if (c >= kBoxDrawingFirst && c <= kBoxDrawingLast) return boxDrawingStandIn(c);
  // Finds the first entry not below c, which need not be c itself: U+00E3 is not in the table, so
  // the search stops at U+00E4.
  const auto found =
      std::lower_bound(kStandIns.begin(), kStandIns.end(), c,
                       [](const StandIn& entry, char32_t key) { return entry.character < key; });
  // The end is tested first, since a code point above the last entry, U+266B, yields an iterator
  // that must not be dereferenced. The equality test then turns away a mere neighbour.
  if (found != kStandIns.end() && found->character == c) return found->ascii;
  return '#';
}

}  // namespace norvek
