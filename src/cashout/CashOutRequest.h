#pragma once
#include <functional>
#include <string>

#include "data/CashOutData.h"

// A cash-out request as a transaction over the player file, the withdrawal record file and the
// file of what requests sent (SentCashOuts). At the press the amount leaves the balance, and a
// record in review (state 1) and what the request takes and sends are stored, all saved as one,
// before the request is sent under a key no other request of the install had; an accepted answer
// approves the record (state 0), a refusal gives back exactly what was taken and removes the record,
// each saved before anything is shown (an answer that cannot be saved stays in memory, the player
// is told, and no other save writes until it is). A kill at any moment leaves either nothing taken
// and nothing sent, or the amount taken with its record in review; once the next launch has both
// the records and the SDK's gear list, such a record is asked about again under the same key and
// with the same figures, and the service answers a repeat with the verdict it already gave.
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

// Takes the amount, stores the record and sends the request, when the balance covers the amount;
// otherwise changes nothing and returns false. `onAccepted` runs after an acceptance is saved,
// under the world lock, on the SDK's thread.
bool Send(const Order& order, std::function<void()> onAccepted = {});

// Asks again about every record still in review that was not asked about in this run: the SDK's
// answer to it was lost with the process. Does nothing until both the records are loaded and the
// gear list is in; runs when either arrives. A record saved before requests kept what they sent
// goes under its old key, with the gear of its amount from the SDK's list (kept in review while
// the list has none).
void AskAgainInReview();

}  // namespace CashOutRequest
