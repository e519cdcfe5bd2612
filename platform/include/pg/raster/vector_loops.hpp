#pragma once
// How wide the software raster's bitmap loops go. They take the widest vectors the processor
// offers; a lower cap makes the same pixels by narrower means, so that each width can be
// checked against the others on one machine.
namespace pg {

enum class VectorLoops { Plain, Sse2, Avx2 };

// Caps the loops at widest and gives the width now in force, which is never more than the
// build and the processor allow. Not for use while another thread draws.
VectorLoops limitVectorLoops(VectorLoops widest);

}  // namespace pg
