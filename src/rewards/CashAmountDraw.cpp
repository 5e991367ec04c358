#include "rewards/CashAmountDraw.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StdCompat.h"
#include "frame/GameConfigData.h"

namespace {

// A cell that is not a number reads 0.
float Cell(const ConfigRow& row, std::string_view column) {
    const auto it = row.find(column);
    if (it == row.end()) return 0;
    const std::string& text = it->second;
    float value = 0;
    const auto [end, error] = compat::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Uniform over [0.5, 1.5] times the row's centre, both ends included, rounded to cents with a tie
// going to the even neighbour.
float DrawAround(float centre) {
    constexpr int kSteps = 1 << 24;
    const double unit = static_cast<double>(engine::Random::range(0, kSteps + 1)) / kSteps;
    const float amount = centre * static_cast<float>(0.5 + unit);
    return static_cast<float>(std::nearbyint(static_cast<double>(amount) * 100.0) / 100.0);
}

}  // namespace

float CashAmountDraw::DrawCashAmount(float paypal) {
    return DrawCashAmount(paypal, [](std::string_view id) { return GameConfigData::Instance().GetCashById(id); });
}

float CashAmountDraw::DrawCashAmount(float paypal, const CashRowById& rowById) {
    const int start = cashId;
    const ConfigRow* startRow = rowById(std::to_string(start));
    if (!startRow) {
        engine::Log::error("CashAmountDraw: the Cash table has no row " + std::to_string(start) + "; no cash is drawn");
        cashAmount = 0;
        return cashAmount;
    }
    const ConfigRow* paying = nullptr;
    int id = start;
    for (const ConfigRow* row = startRow; row; row = rowById(std::to_string(++id))) {
        minBalance = Cell(*row, "MinBalance");
        maxBalance = Cell(*row, "MaxBalance");
        paying = row;
        if (minBalance <= paypal && paypal < maxBalance) break;
    }
    if (!(minBalance <= paypal && paypal < maxBalance)) {
        // No band from the cursor upward holds the balance. One under the cursor's band (after a
        // withdrawal) is paid from that band, one above them all from the last; either way the
        // cursor stays on the band that pays, so it never moves down.
        id -= 1;
        if (paypal < Cell(*startRow, "MinBalance")) {
            paying = startRow;
            id = start;
        }
        engine::Log::warning("CashAmountDraw: no Cash row from " + std::to_string(start) + " upward holds the balance " +
                             std::to_string(paypal) + "; row " + std::to_string(id) + " pays");
        minBalance = Cell(*paying, "MinBalance");
        maxBalance = Cell(*paying, "MaxBalance");
    }
    cashId = id;
    availableNumerical = Cell(*paying, "AvailableNumerical");
    cashAmount = DrawAround(availableNumerical);
    return cashAmount;
}
