#pragma once

namespace host {

// This process's resident memory now, in KiB (0 where the system does not say).
long residentKiB();

} // namespace host
