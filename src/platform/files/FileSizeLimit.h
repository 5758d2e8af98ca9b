#pragma once

namespace kestrova {

// A write past the process's file-size limit (`ulimit -f`) raises SIGXFSZ, which kills the
// process and the person's work with it. Ignored, the write fails with EFBIG and is said like
// any other refusal. Call first thing in main(), before anything opens a file; idempotent.
void surviveFileSizeLimit();

} // namespace kestrova
