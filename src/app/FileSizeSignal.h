#pragma once
// Under a file size limit (ulimit -f) the system kills a process whose write
// goes past it, unless the process ignores SIGXFSZ; ignored, the write fails
// with EFBIG, and the save reports it and keeps the captions.
namespace files {

// Called once at start-up, before anything is written.
void IgnoreFileSizeSignal();

} // namespace files
