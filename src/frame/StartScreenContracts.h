#pragma once

// What the start screens call on the main screen bar (UIMainAllButton), which lives in a layer above.
class MainButtonBar {
public:
    virtual ~MainButtonBar() = default;
    // Shows or hides the bottom reward buttons.
    virtual void SetBtnActive(bool visible) = 0;
    // Applies the organic switch to the controls, then refreshes the balances.
    virtual void IsOrganic() = 0;
};
