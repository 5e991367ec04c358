#pragma once
#include <functional>
#include <string_view>

#include "frame/ConfigData.h"

// The cash reward picked from the Cash table by the player's balance. Each panel that pays cash
// keeps its own draw: its cursor `cashId` starts at row 0 and only ever moves up the table, so the
// rewards shrink as the balance grows.
struct CashAmountDraw {
    using CashRowById = std::function<const ConfigRow*(std::string_view id)>;

    int cashId = 0;
    float minBalance = 0;
    float maxBalance = 0;
    float availableNumerical = 0;
    float cashAmount = 0;

    // Draws `cashAmount` for the balance over the shipped Cash table and returns it.
    float DrawCashAmount(float paypal);
    // The same over any table whose rows are found by their "ID".
    float DrawCashAmount(float paypal, const CashRowById& rowById);
};
