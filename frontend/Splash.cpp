/*
 * Runs the opening as a chain of timed actions: init shows the logo and queues loading, loading
 * adds the text and queues play, and play fades over to the home scene.
 */
#include "frontend/Splash.h"

#include "frontend/Home.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/BitmapLabel.h"
#include "platform/Director.h"

using namespace engine;

Scene* Splash::scene() {
    Scene* s = Scene::create();
    if (Splash* layer = Splash::create()) s->addChild(layer);
    return s;
}

Splash* Splash::create() {
    // A failed init deletes the object at once; otherwise autorelease leaves its life to the
    // parent that adds it.
    auto* s = new Splash();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Splash::init() {
    Director* d = Director::get();
    visibleSize = d->getVisibleSize();
    // The logo's jingle is not subject to the sound switch.
    d->audio().playEffect("sound/Logo.ogg");
    logo = Sprite::create("Default.jpg");
    logo->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(logo, 0);
    // The logo stands 2.2 s, fades for 0.5 s and leaves 0.5 s empty, so loading runs at 3.2 s; its
    // own 0.7 s wait brings play to 3.9 s.
    logo->runAction(Sequence::create(DelayTime::create(2.2), FadeOut::create(0.5), DelayTime::create(0.5),
                                     CallFunc::create(this, &Splash::loading)));
    return true;
}

void Splash::loading() {
    BitmapLabel* label = BitmapLabel::create("NOW LOADING...", "font/geek.fnt");
    label->setScale(1.2f);
    label->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(label, 3);
    runAction(Sequence::create(DelayTime::create(0.7), CallFunc::create(this, &Splash::play)));
}

void Splash::play() {
    Director::get()->replaceScene(TransitionFade::create(0.25, Home::scene()));
}
