#pragma once

namespace pixels {

// The instruction sets that the hot loops have forms for. Each x86-64 one includes the one
// before it.
enum class InstructionSet {
  kPlain,       // C++ alone, on every processor
  kAvx2,        // with FMA
  kAvx512,      // with its byte and word instructions (BW)
  kAvx512vbmi,  // and its byte permutes (VBMI) as well
  kNeon,        // arm64's Advanced SIMD
};

// As the tests name the forms: "plain", "avx2", ...
const char* name_of(InstructionSet set);

// Whether this processor runs `set`, asked once. The forms of the hot loops are chosen by
// this, and only by this, so one place decides for the whole program.
bool runs(InstructionSet set);

}  // namespace pixels
