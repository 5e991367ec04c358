#pragma once
#include <functional>
#include <string>

#include "data/CashOutData.h"

// A cash-out request as a transaction over the player file and the withdrawal record file. At the
// press the amount leaves the balance and a record in review (state 1) is stored, both saved as one,
// before the request is sent; an accepted answer approves the record (state 0), a refusal gives the
// amount back and removes the record, each saved before anything is shown. A kill at any moment
// leaves either nothing taken and nothing sent, or the amount taken with its record in review; at
// the next launch such a record is asked about again under the same request key, and the service
// answers a repeat with the verdict it already gave.
namespace CashOutRequest {

enum class Balance { Coin, Cash };

struct Order {
    Balance balance = Balance::Coin;
    float take = 0;       // coins or dollars that leave the balance
    CashOutData gear;     // sent with the request (blank for a cash withdrawal)
    std::string account;  // the e-mail address of a coin redemption, empty for cash
    double amount = 0;    // dollars asked for
    int coinFigure = 0, days = 0, adViews = 0;
};

// The request key of a record: its id and time, which no other record shares.
std::string KeyOf(int id, const std::string& time);

// Takes the amount, stores the record and sends the request, when the balance covers the amount;
// otherwise changes nothing and returns false. `onAccepted` runs after an acceptance is saved,
// under the world lock, on the SDK's thread.
bool Send(const Order& order, std::function<void()> onAccepted = {});

// Asks again about every record still in review that was not asked about in this run: the SDK's
// answer to it was lost with the process. A coin redemption goes with the gear of its amount
// from the SDK's list (kept in review while the list has none). Runs once the gear list is in.
void AskAgainInReview();

}  // namespace CashOutRequest
