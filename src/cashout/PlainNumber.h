#pragma once
#include <optional>
#include <string>
#include <string_view>

// Numbers in the cash-out texts and tables, the same in every locale.
namespace PlainNumber {

// The shortest plain decimal that reads back as the value: 5, 0.5, 10.25, 12.5.
std::string Text(double value);
std::string Text(float value);

// The whole cell as a float; 0 when it is not one (the tables' lenient reading).
float Lenient(std::string_view cell);
// The whole cell as an integer; none when it is not one.
std::optional<int> Strict(std::string_view cell);

// A coin balance as the 32-bit figure a request carries: the fraction dropped, held within range.
int CoinFigure(float coin);

}  // namespace PlainNumber
