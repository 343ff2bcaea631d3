#pragma once
// How much of the machine is free for more threads.

namespace parvela::platform {

// The processors this process may run on (all those online unless it is held to some).
int Processori();
// The processors online less those the runnable work of the last minute keeps busy (the load
// average, rounded up); 0 on a machine busier than it has processors, Processori() where the load
// cannot be read.
int ProcessoriLiberi();

}  // namespace parvela::platform
