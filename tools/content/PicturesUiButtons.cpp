// Buttons: one pill family for the words, one round family for the icons. Every
// pressed picture has the same size as its normal one, so a button does not jump.
#include "PicturesUiKit.h"

namespace uikit {
namespace {

const Rgba kWhite(255, 255, 255);

Canvas wordButton(const std::string& word, const Tone& t, bool pressed, int w = 320, int h = 128) {
    Canvas c(w, h);
    const Vec2 f = pillBody(c, 8, 4, float(w) - 16, float(h) - 14, t, pressed);
    // Two-line captions share the face height, so each line is smaller.
    const bool twoLines = word.find('\n') != std::string::npos;
    const float size = float(h) * (twoLines ? 0.28f : 0.44f);
    outlinedText(c, word, f.x, f.y, size, kWhite, t.rim, size * 0.12f, float(w) - 64, 3);
    return c;
}

using Glyph = void (*)(Canvas&, float, float, float, Rgba);

Canvas roundButton(int d, const Tone& t, bool pressed, Glyph glyph) {
    Canvas c(d + 8, d + 10);
    const Vec2 f = discBody(c, 4, 2, float(d), t, pressed);
    glyph(c, f.x, f.y, float(d) * 0.62f, t.rim);
    return c;
}

void soundOn(Canvas& c, float x, float y, float s, Rgba rim) { speakerGlyph(c, x, y, s, rim, true); }
void soundOff(Canvas& c, float x, float y, float s, Rgba rim) { speakerGlyph(c, x, y, s, rim, false); }

// The area gate's diamond button stands 210 right of the panel's centre, so it is narrow
// enough to keep inside the frame; the price label is drawn 50 points left of its centre,
// so the diamond keeps to the right end.
Canvas diamondButton(bool pressed) {
    const int w = 140, h = 88;
    Canvas c(w, h);
    const Vec2 f = pillBody(c, 4, 3, float(w) - 8, float(h) - 10, kCyan, pressed);
    diamondIcon(c, f.x + 36, f.y, 46);
    return c;
}

// The tutorial's skip button stands 250 right of the panel's centre at 0.6: a short pill
// keeps it inside the frame.
Canvas skipButton() {
    const int w = 100, h = 100;
    Canvas c(w, h);
    const Vec2 f = pillBody(c, 3, 4, float(w) - 6, float(h) - 14, kOrange, false);
    outlinedText(c, "Skip", f.x, f.y, 34, kWhite, kOrange.rim, 4, float(w) - 16, 3);
    return c;
}

void addPair(std::vector<PictureJob>& jobs, const std::string& normal, const std::string& pressed,
             const std::function<Canvas(bool)>& make) {
    jobs.push_back({normal, [make] { return make(false); }});
    jobs.push_back({pressed, [make] { return make(true); }});
}

}  // namespace

void addButtonJobs(std::vector<PictureJob>& jobs) {
    struct Word {
        const char* normal;
        const char* pressed;
        const char* word;
        const Tone* tone;
        int w, h;
    };
    const Word words[] = {
        {"button/button_start.png", "button/button_start_clicked.png", "Start", &kGreen, 320, 128},
        {"button/button_market.png", "button/button_market_clicked.png", "Market", &kOrange, 320, 128},
        {"button/button_help.png", "button/button_help_clicked.png", "Help", &kBlue, 320, 128},
        {"button/button_play.png", "button/button_play_clicked.png", "Play", &kGreen, 320, 128},
        {"button/button_retry.png", "button/button_retry_clicked.png", "Retry", &kOrange, 320, 128},
        {"button/button_home.png", "button/button_home_clicked.png", "Home", &kBlue, 320, 128},
        {"button/button_continue.png", "button/button_continue_clicked.png", "Continue", &kGreen, 320, 128},
        {"button/button_ok.png", "button/button_ok_clicked.png", "OK", &kGreen, 280, 128},
        {"button/button_yes.png", "button/button_yes_clicked.png", "Yes", &kGreen, 280, 128},
        {"button/button_no.png", "button/button_no_clicked.png", "No", &kRed, 280, 128},
        {"button/resume1.png", "button/resume2.png", "Resume", &kGreen, 320, 128},
        {"button/exit1.png", "button/exit2.png", "Exit", &kRed, 320, 128},
        {"button/credits.png", "button/credits_clicked.png", "Credits", &kPurple, 204, 96},
        {"button/moreGames.png", "button/moreGames_clicked.png", "More\nGames", &kPurple, 204, 96},
        {"tutorial/button_next.png", "", "Next", &kGreen, 240, 100},
    };
    for (const Word& wd : words) {
        const std::string word = wd.word;
        const Tone* tone = wd.tone;
        const int w = wd.w, h = wd.h;
        auto make = [word, tone, w, h](bool pressed) { return wordButton(word, *tone, pressed, w, h); };
        if (*wd.pressed)
            addPair(jobs, wd.normal, wd.pressed, make);
        else
            jobs.push_back({wd.normal, [make] { return make(false); }});
    }

    struct Round {
        const char* normal;
        const char* pressed;
        const Tone* tone;
        int d;
        Glyph glyph;
    };
    const Round rounds[] = {
        {"button/button_back.png", "button/button_back_clicked.png", &kOrange, 92, backGlyph},
        {"button/button_pause.png", "button/button_pause_clicked.png", &kBlue, 92, pauseGlyph},
        {"button/buttonSetting.png", "button/buttonSetting_clicked.png", &kBlue, 104, gearGlyph},
        {"button/button_close.png", "", &kRed, 84, closeGlyph},
        {"button/button_sound_on.png", "", &kGreen, 104, soundOn},
        {"button/button_soundoff.png", "", &kRed, 104, soundOff},
        {"button/button_fb.png", "", &kBlue, 104, shareGlyph},
    };
    for (const Round& rd : rounds) {
        const Tone* tone = rd.tone;
        const int d = rd.d;
        const Glyph glyph = rd.glyph;
        auto make = [tone, d, glyph](bool pressed) { return roundButton(d, *tone, pressed, glyph); };
        if (*rd.pressed)
            addPair(jobs, rd.normal, rd.pressed, make);
        else
            jobs.push_back({rd.normal, [make] { return make(false); }});
    }
    addPair(jobs, "button/btnDiamond.png", "button/btnDiamond2.png", diamondButton);
    jobs.push_back({"tutorial/button_skip.png", skipButton});
}

}  // namespace uikit
