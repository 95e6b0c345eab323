/*
 * Passes audio calls to output_ once it is set and otherwise stores each as a Call in pending_.
 * attach() sets the output and replays the stored calls in the order they came. Nothing is merged
 * while waiting, so two volume changes are both kept and both replayed.
 */
#include "platform/LateAudio.h"

namespace engine {

void LateAudio::attach(std::unique_ptr<Audio> output) {
    output_ = std::move(output);
    // A null output leaves the queue as it is, and later calls are stored again until a real one
    // arrives.
    if (!output_) return;
    std::vector<Call> calls;
    // The swap empties pending_, so a second attach() does not replay the same calls.
    calls.swap(pending_);
    for (const Call& c : calls) {
        switch (c.kind) {
            case Call::Kind::Music: output_->playBackgroundMusic(c.file, c.loop); break;
            case Call::Kind::Stop: output_->stopBackgroundMusic(); break;
            case Call::Kind::Pause: output_->pauseBackgroundMusic(); break;
            case Call::Kind::Resume: output_->resumeBackgroundMusic(); break;
            case Call::Kind::MusicVolume: output_->setBackgroundMusicVolume(c.volume); break;
            case Call::Kind::Effect: output_->playEffect(c.file); break;
            case Call::Kind::EffectsVolume: output_->setEffectsVolume(c.volume); break;
        }
    }
}

// The 0 fills the volume, which the replay does not read for this kind; the other methods fill
// their spare fields likewise.
void LateAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (output_) output_->playBackgroundMusic(file, loop);
    else pending_.push_back({Call::Kind::Music, file, loop, 0});
}

void LateAudio::stopBackgroundMusic() {
    if (output_) output_->stopBackgroundMusic();
    else pending_.push_back({Call::Kind::Stop, {}, false, 0});
}

void LateAudio::pauseBackgroundMusic() {
    if (output_) output_->pauseBackgroundMusic();
    else pending_.push_back({Call::Kind::Pause, {}, false, 0});
}

void LateAudio::resumeBackgroundMusic() {
    if (output_) output_->resumeBackgroundMusic();
    else pending_.push_back({Call::Kind::Resume, {}, false, 0});
}

void LateAudio::setBackgroundMusicVolume(float volume) {
    if (output_) output_->setBackgroundMusicVolume(volume);
    else pending_.push_back({Call::Kind::MusicVolume, {}, false, volume});
}

void LateAudio::playEffect(const std::string& file) {
    if (output_) output_->playEffect(file);
    else pending_.push_back({Call::Kind::Effect, file, false, 0});
}

void LateAudio::setEffectsVolume(float volume) {
    if (output_) output_->setEffectsVolume(volume);
    else pending_.push_back({Call::Kind::EffectsVolume, {}, false, volume});
}

}  // namespace engine
