#pragma once
// The windows' layouts are given in twips: 15 to a pixel at 96 dots per inch.
namespace parvela::comune::ui {

inline constexpr int kTwip = 15;

}  // namespace parvela::comune::ui
