/*
 * Adds two commands to the headless driver: one describes the map of the running home screen, the
 * other shows or feeds the scripted social plug-in. Each looks up its target through the Director
 * when it is run, so no pointer is kept between commands and both can be registered before a home
 * screen exists. The reply is JSON, or a driver error when the target or the arguments do not fit.
 */
#include "frontend/HomeCommands.h"

#include "frontend/Home.h"
#include "levels/Database.h"
#include "platform/Json.h"
#include "platform/Menu.h"
#include "platform/Social.h"

using engine::HeadlessDriver;
using engine::JsonWriter;

// Looks only at the direct children of the running scene, which is where Home::scene puts the
// layer.
Home* runningHome() {
    engine::Scene* scene = engine::Director::get()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* home = dynamic_cast<Home*>(child)) return home;
    }
    return nullptr;
}

namespace {

// locker counts from 0 but "level" from 1: with locker 4, levels 1 to 5 are created enabled.
// "enabled" is the state of the single button; it does not tell whether levelMenu takes touches at
// the moment.
std::string describeMap(const Home& home) {
    JsonWriter json;
    json.beginObject()
        .field("mapOpen", home.mapOpen)
        .field("scroll", home.mapLayer->getPositionY())
        .field("locker", Database::dbl.locker);
    json.key("buttons").beginArray();
    for (int i = 0; i < Home::kMapLevels; ++i) {
        const engine::MenuItemImage* b = home.levelButtons[i];
        json.beginObject()
            .field("level", i + 1)
            .field("enabled", b && b->isEnabled())
            .field("star", home.starFlags[i])
            .endObject();
    }
    json.endArray();
    json.endObject();
    return json.str();
}

// With one login answer of 1 queued and nothing waiting, the login part reads "waiting" 0 and
// "queued" [1]; "post" follows in the same shape.
std::string describeSocial(const engine::ScriptedSocialPlugin& social) {
    using Call = engine::ScriptedSocialPlugin::Call;
    JsonWriter json;
    json.beginObject();
    for (const auto& [name, call] : {std::pair{"login", Call::Login}, std::pair{"post", Call::Post}}) {
        json.key(name).beginObject().field("waiting", social.waitingCalls(call));
        json.key("queued").beginArray();
        for (int code : social.queuedAnswers(call)) json.value(code);
        json.endArray().endObject();
    }
    json.endObject();
    return json.str();
}

// `social`: the calls still waiting and the answers still queued;
// `social login CODE` / `social post CODE`: the plug-in's next answer of that kind.
std::string socialCommand(const HeadlessDriver::Args& a) {
    constexpr const char* kUsage = "usage: social [login|post CODE]";
    auto* social = dynamic_cast<engine::ScriptedSocialPlugin*>(&engine::Director::get()->social());
    if (!social) return HeadlessDriver::error("the social plug-in of this run takes no scripted answers");
    if (a.empty()) return describeSocial(*social);
    long long code = 0;
    // The size is tested first, so a[0] and a[1] are read only when they exist. The code is parsed
    // as a long long so that the range test comes before the cast to int: 2147483648 gets the
    // usage error instead of wrapping.
    if (a.size() != 2 || (a[0] != "login" && a[0] != "post") || !HeadlessDriver::parseInt(a[1], code) ||
        code < INT32_MIN || code > INT32_MAX)
        return HeadlessDriver::error(kUsage);
    using Call = engine::ScriptedSocialPlugin::Call;
    social->queueAnswer(a[0] == "login" ? Call::Login : Call::Post, static_cast<int>(code));
    return describeSocial(*social);
}

}  // namespace

void addHomeCommands(HeadlessDriver& driver) {
    driver.addCommand("social", socialCommand);
    driver.addCommand("map", [](const HeadlessDriver::Args& a) {
        if (!a.empty()) return HeadlessDriver::error("usage: map");
        const Home* home = runningHome();
        if (!home) return HeadlessDriver::error("no home screen is running");
        return describeMap(*home);
    });
}
