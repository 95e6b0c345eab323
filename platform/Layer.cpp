/*
 * Builds layers and scenes, draws a colour layer as one quad, and runs the fade between two
 * scenes. TransitionFade is itself a scene that holds the other two by reference count, not as
 * children, so it forwards enter, exit, cleanup and drawing to them by hand. Its veil is a real
 * child whose action sequence drives the change: darken, switch scenes, clear, then have the
 * director replace the scene.
 */
#include "platform/Layer.h"

#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Json.h"
#include "platform/Renderer.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    l->autorelease();
    return l;
}

Layer::Layer() {
    // With this flag nodeToParentTransform puts the lower left corner at the position, so a layer
    // at {0, 0} covers the design area in spite of its centre anchor.
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    size_ = {Director::kDesignWidth, Director::kDesignHeight};
}

void Layer::describe(JsonWriter& json) const {
    Node::describe(json);
    json.field("touch", touchEnabled_);
}

LayerColor* LayerColor::create(Color4B color) {
    return create(color, Director::kDesignWidth, Director::kDesignHeight);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* l = new LayerColor();
    l->color_ = {color.r, color.g, color.b};
    // Alpha becomes the node's opacity, so visit() combines it with the parent's and hands the
    // result to draw().
    l->opacity_ = color.a;
    l->size_ = {width, height};
    l->autorelease();
    return l;
}

void LayerColor::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (opacity == 0) return;
    const Color4B c{color_.r, color_.g, color_.b, opacity};
    const float w = size_.width, h = size_.height;
    const Vec2 bl = world.apply({0, 0}), br = world.apply({w, 0}), tl = world.apply({0, h}), tr = world.apply({w, h});
    const Vertex v[4] = {{bl.x, bl.y, 0, 1, c}, {br.x, br.y, 1, 1, c}, {tl.x, tl.y, 0, 0, c}, {tr.x, tr.y, 1, 0, c}};
    renderer.drawQuads(nullptr, v, 1, Blend::Alpha);
}

void LayerColor::describe(JsonWriter& json) const {
    Layer::describe(json);
    json.key("color").beginArray().value(color_.r).value(color_.g).value(color_.b).value(static_cast<int>(opacity_)).endArray();
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->autorelease();
    return s;
}

Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    size_ = {Director::kDesignWidth, Director::kDesignHeight};
}

// TransitionFade. The incoming scene enters when the transition starts, so its
// opening actions run under the veil; the outgoing scene leaves at the end.

TransitionFade* TransitionFade::create(double duration, Scene* scene) {
    auto* t = new TransitionFade();
    t->duration_ = duration;
    // The scene must not be null. It stays retained until the destructor, as does the outgoing
    // one.
    scene->retain();
    t->in_ = scene;
    // The scene running when the transition is made is the one it fades out.
    t->out_ = Director::get()->getRunningScene();
    if (t->out_) t->out_->retain();
    t->autorelease();
    return t;
}

TransitionFade::~TransitionFade() {
    if (in_) in_->release();
    if (out_) out_->release();
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    in_->onEnter();
    veil_ = LayerColor::create({0, 0, 0, 0});
    addChild(veil_, 2);
    veil_->runAction(Sequence::create(FadeTo::create(duration_ / 2, 255),
                                      CallFunc::create(this, &TransitionFade::hideOutShowIn),
                                      FadeTo::create(duration_ / 2, 0), CallFunc::create(this, &TransitionFade::finish)));
}

void TransitionFade::hideOutShowIn() {
    // The veil is opaque at this point, so the switch from out_ to in_ in draw() is not seen.
    showIn_ = true;
    changed();
}

// Replacing the scene waits for a scheduler call instead of happening inside the veil's own
// action.
void TransitionFade::finish() { schedule(&TransitionFade::setNewScene, 0); }

void TransitionFade::setNewScene(float) {
    unschedule(&TransitionFade::setNewScene);
    Director::get()->replaceScene(in_);
}

void TransitionFade::onExit() {
    Scene::onExit();
    // The running test keeps a scene that has already left from leaving twice.
    if (out_ && out_->isRunning()) out_->onExit();
    in_->onEnterTransitionDidFinish();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (out_ && Director::get()->isSendCleanupToScene()) out_->cleanup();
}

void TransitionFade::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    // Node::visit calls draw() before it visits children of zOrder 0 and above, so the veil at 2
    // covers the scene.
    Scene* shown = showIn_ ? in_ : out_;
    if (shown) shown->visit(renderer, world, opacity);
}

}  // namespace engine
