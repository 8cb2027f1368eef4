#pragma once
// Tests fix the day and the clock that today() and clockNow() give, so that what a
// test expects and what the program did agree even when a run crosses midnight.
// 0 gives back the real one. The program itself never calls these.
namespace qz {

void setTodayForTest(int day);
void setClockForTest(int clock);

} // namespace qz
