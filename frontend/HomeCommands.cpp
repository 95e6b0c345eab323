#include "frontend/HomeCommands.h"

#include "frontend/Home.h"
#include "levels/Database.h"
#include "platform/Json.h"
#include "platform/Menu.h"

using engine::HeadlessDriver;
using engine::JsonWriter;

Home* runningHome() {
    engine::Scene* scene = engine::Director::get()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* home = dynamic_cast<Home*>(child)) return home;
    }
    return nullptr;
}

namespace {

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

}  // namespace

void addHomeCommands(HeadlessDriver& driver) {
    driver.addCommand("map", [](const HeadlessDriver::Args& a) {
        if (!a.empty()) return HeadlessDriver::error("usage: map");
        const Home* home = runningHome();
        if (!home) return HeadlessDriver::error("no home screen is running");
        return describeMap(*home);
    });
}
