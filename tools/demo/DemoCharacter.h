// DemoCharacter: the demo's talking owl, made in code: its settle pose on
// the left of the hillside, a beak of three pictures that follows its
// words, a blink, its greeting (a voice-like sound: syllables of a buzzing
// pitch through two vowel resonances) and the lip-sync data taken from that
// sound's loudness, one mouth picture per animation beat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/DemoResource.h"

namespace qvtools::demo {

// "ASEQ" 4450 (pose), 4451 (the speaking owl, three beaks), 4452 (blink); "WAVE" 4450 (greeting) and
// its "LIPS" 4450.
std::vector<DemoResource> characterParts();

// The greeting's samples: 8-bit unsigned at `rate`, silence at 128.
std::vector<uint8_t> greetingSamples(uint32_t rate);

}  // namespace qvtools::demo
