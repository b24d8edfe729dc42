#pragma once

namespace mk {

// This process's resident memory now, in KiB (0 where the system does not say).
long residentKiB();

// The most this process has ever had resident, in KiB, as the kernel counts it
// (0 where the system does not say).
long peakResidentKiB();

} // namespace mk
