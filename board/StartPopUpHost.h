// What a level start pop-up asks of the screen that opened it: the home
// screen's map, which sits above the board and implements this.
#pragma once

class StartPopUpHost {
public:
    // The market, on the way from an item never upgraded.
    virtual void openMarket() = 0;
    // The play button: on to the play screen.
    virtual void gotoPlay() = 0;
    // The map's input back after the pop-up closed.
    virtual void setEnableMenu2() = 0;
    // The status bar read again (an area gate was bought).
    virtual void checkStatus() = 0;

protected:
    ~StartPopUpHost() = default;
};
