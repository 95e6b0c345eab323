// The market's purchase tab: coin and diamond packs with their prices. Nothing
// can be bought yet; every buy button says so for a second.
#include "frontend/Home.h"
#include "frontend/Market.h"
#include "platform/BitmapLabel.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"

using namespace engine;

namespace {

// One row of the tab. The position in kPackRows is the row number from the top, the tag of its buy
// button and the index into the pack arrays of Market.
struct Pack {
    const char* icon;
    const char* label;
    const char* price;
};
const Pack kPackRows[Market::kPacks] = {
    {"Market/coin1.png", "10,000 Coins", "$0.99"},    {"Market/coin2.png", "25,000 Coins", "$1.99"},
    {"Market/coin3.png", "75,000 Coins", "$4.99"},    {"Market/diamond2.png", "50 Diamonds", "$1.99"},
    {"Market/diamond3.png", "100 Diamonds", "$2.99"},
};

constexpr const char* kFont = "font/geek.fnt";

}  // namespace

// Builds the tab once, hidden, on the existing panel; panel and visibleSize must be set before the
// call. Positions are in screen units with y growing upwards.
void Market::wrapPurchase() {
    const float W = visibleSize.width, H = visibleSize.height;
    purchaseLayer = Layer::create();
    purchaseLayer->setPosition(0, 0);
    panel->addChild(purchaseLayer, 4);
    purchaseLayer->setVisible(false);
    purchaseMenu = Menu::create();
    purchaseMenu->setPosition(0, 0);
    purchaseLayer->addChild(purchaseMenu, 1);

    for (int r = 0; r < kPacks; ++r) {
        packIcons[r] = Sprite::create(kPackRows[r].icon);
        packLabels[r] = BitmapLabel::create(kPackRows[r].label, kFont);
        packLabels[r]->setScale(0.6f);
        priceLabels[r] = BitmapLabel::create(kPackRows[r].price, kFont);
    }
    for (int r = 0; r < kPacks; ++r) {
        MenuItemImage* b = button("Market/moneyBuy1.png", "Market/moneyBuy2.png", {}, [this](Node* s) { inAppPurchase(s); });
        // The row step comes from the button picture's height, so a taller picture spreads the
        // rows. With a button 100 high and H = 1200, s is 170, d runs 300, 130, -40, and the
        // buttons stand at y 780, 610, 440.
        const float s = 1.7f * b->getContentSize().height;
        const float d = H / 4 - static_cast<float>(r) * s;
        b->setPosition(W / 1.15f, H / 2 + d - 120);
        purchaseMenu->addChild(b, 3, r);
        packButtons[r] = b;

        packLabels[r]->setPosition(W / 2 - 150, H / 2 + d - 150);
        // Anchoring at the lower left corner lines the texts up on their left edge whatever their
        // length; the icons keep their default anchor.
        packLabels[r]->setAnchorPoint({0, 0});
        purchaseLayer->addChild(packLabels[r], 3);

        priceLabels[r]->setPosition(W / 2 + 130, H / 2 + d - 150);
        priceLabels[r]->setAnchorPoint({0, 0});
        priceLabels[r]->setColor({0, 255, 24});
        priceLabels[r]->setScale(0.5f);
        purchaseLayer->addChild(priceLabels[r], 4);

        packIcons[r]->setPosition(W / 2 - 275, H / 2 + d - 120);
        purchaseLayer->addChild(packIcons[r], 3, r);
    }
}

// Which pack was pressed makes no difference, so the sender is ignored. Both menus stop taking
// touches once the message is up, which blocks a second press or a close from them.
void Market::inAppPurchase(Node*) {
    if (!panel) return;
    Home::playEffect("sound/click.ogg");
    showMessage("Still not available");
    closeMenu->setTouchEnabled(false);
    purchaseMenu->setTouchEnabled(false);
}
