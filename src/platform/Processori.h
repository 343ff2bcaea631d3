#pragma once
// How much of the machine is free for more threads.

namespace parvela::platform {

// The processors this process may run on (all those online unless it is held to some).
int Processori();
// The processors online less those the runnable work keeps busy: the load average of the last
// minute, rounded up, but no more than the work runnable now besides this thread, since the average
// trails a burst that has ended by up to a minute. 0 on a machine busier than it has processors,
// Processori() where the load cannot be read.
int ProcessoriLiberi();
// The same from figures read: `carico` the last minute's load average, `inEsecuzione` the entities
// runnable now, this thread among them (negative when not known).
int ProcessoriLiberi(int processori, double carico, int inEsecuzione);

}  // namespace parvela::platform
