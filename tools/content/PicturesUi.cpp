// Interface pictures: buttons, dialogs, the area map, the market, the home and splash
// screens, credits and the tutorial pages. The drawing lives in PicturesUi*.cpp by group.
//
// Sizes that follow from where the screens put the pictures (design points = pixels):
//
// | picture                    | size       | why                                                                |
// |----------------------------|------------|--------------------------------------------------------------------|
// | Map/bukit0N                | 820 x 828  | hills stand 2/3 of their height apart: 828 gives 552-point steps, so |
// |                            |            | hill 25 sits at 14050 and its finish scene fills the last screen     |
// |                            |            | at the scroll limit (13750..15030); odd hills are shifted 50 right,  |
// |                            |            | so 820 wide still covers both screen edges                          |
// | Map/BgFinish               | 720 x 1160 | centred 400 above hill 25 it reaches exactly the map's top (15030)   |
// |                            |            | and down below the lowest sky of hill 25's crest                     |
// | Map/buttonLevel(2)         | 88 x 92    | the closest two level buttons are 98 points apart                    |
// | Map/alfabetN               | 150 x 170  | sits between the level buttons of rows 2, 4 and 6 without touching   |
// | PopUp/pop_up               | 620 x 720  | dialogs put titles at +300..+350 (start pop-up: 1.2 high), buttons   |
// |                            |            | at -200..-250 and close buttons at (+300, +400..+450) on the corner  |
// | PopUp/pop_up2              | 560 x 270  | one line of text over a pair of half-size buttons, or a message at  |
// |                            |            | 0.9 ("Still not available")                                          |
// | pill buttons               | 320 x 128  | shown at 0.5..0.7 in dialogs; yes/no/ok 280 wide so two buttons 200  |
// |                            |            | apart at 0.6 still leave a gap                                       |
// | round buttons              | 92..112    | back and pause sit 50 points from a screen corner: 100 wide at most   |
// | Market/buy, moneyBuy       | 130 x 100  | the market rows are 1.7 x this height apart and the level segments   |
// |                            |            | line up with their slots only at 100; the pill keeps to the right,  |
// |                            |            | clear of the row's description and the pack's price                  |
// | notif                      | 112 x 114  | centred on the social button, its badge on the button's corner       |
// | Market/BGItem              | 680 x 140  | rows 170 apart leave 30 points of rope between the boards            |
// | Market/bgMoney             | 200 x 58   | the icon stands 130 left of the box centre and the number 70 left    |
// | Market/market_top_*        | 680 x 190  | coin rows at -40/+30, tabs at (+70/+230, -45), close at (+300, +100) |
// | tutorial/tutorialN         | 440 x 212  | between the header at +275 and a two-line caption at -50 of the      |
// |                            |            | panel (page 7, with three lines: 168 high); the hand swipes 75      |
// |                            |            | points and its fingertip lands within a few points of the swiped    |
// |                            |            | food of a board centred on the page                                 |
// | credits/creditsNN          | 720 x 880  | the frames are cut as (0, 0, 720, 880) and cycle every 0.25 s, so    |
// |                            |            | they share all text and differ only in small moving decorations      |
#include "Pictures.h"
#include "PicturesUiKit.h"

#include <cstdio>

bool generateUiPictures(const std::string& outDir) {
    std::vector<uikit::PictureJob> pictures;
    uikit::addButtonJobs(pictures);
    uikit::addMapJobs(pictures);
    uikit::addMarketJobs(pictures);
    uikit::addHomeJobs(pictures);
    uikit::addTutorialJobs(pictures);
    std::vector<std::function<bool()>> jobs;
    jobs.reserve(pictures.size());
    for (const uikit::PictureJob& p : pictures)
        jobs.push_back([&outDir, &p] {
            const Canvas c = p.draw();
            const std::string path = joinPath(outDir, p.file);
            const bool jpeg = p.file.size() > 4 && p.file.compare(p.file.size() - 4, 4, ".jpg") == 0;
            const bool ok = jpeg ? c.saveJpeg(path, 92) : c.savePng(path);
            if (!ok) std::fprintf(stderr, "nomvale-content: could not write %s\n", path.c_str());
            return ok;
        });
    return runPictureJobs(jobs);
}
