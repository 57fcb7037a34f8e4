/*
 * Owns the current audio backend and the voice counter. Current() builds the null backend on first
 * use, and both ways of setting a backend hand it the listener's volume at once.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend> g_backend;
AudioVoice g_nextVoice = 1;

void EnsureResetHook() {
    static bool added = false;
    if (!added) {
        Engine::AddResetHook(&AudioBackend::Reset);
        added = true;
    }
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    if (!g_backend) {
        EnsureResetHook();
        g_backend = std::make_unique<NullAudioBackend>();
        g_backend->SetMasterVolume(AudioListener::volume);
    }
    return *g_backend;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    EnsureResetHook();
    g_backend = std::move(backend);
    // Installing null falls back to the null backend, so Current() has something to return.
    if (!g_backend) g_backend = std::make_unique<NullAudioBackend>();
    g_backend->SetMasterVolume(AudioListener::volume);
}

AudioVoice AudioBackend::NewVoice() {
    EnsureResetHook();
    return g_nextVoice++;
}

void AudioBackend::Reset() {
    g_backend.reset();
    g_nextVoice = 1;
    // Assigning the volume instead would call Current() and build a backend again.
    AudioListener::Reset();
}

}  // namespace engine
