#pragma once
// The malloc heap on transparent huge pages. A first touch of a 4 kB page costs about 19 µs of
// processor time on the machines Duskplan runs on, and a run's time goes mostly to touching memory:
// a full programme table's start touches about 1,450 pages. With the heap's first 64 MB on 2 MB pages
// it touches about 1,000 (measured side by side, 41 alternating rounds of --pdf): processor time 0.89x
// with a full table (95.7 against 107.0 ms), 0.94x with an empty one (70.4 against 75.0 ms), for
// about 9 to 11 MB more peak memory (36.4 against 27.6 and 25.3 MB). docs/performance.md has the
// figures and how to repeat them.

// Called first in main(), before anything large is allocated. Does nothing where the system offers
// no huge pages.
void PutHeapOnHugePages();
