// Registers the calendar's answers to the wheel routing (which calendars
// have a drop-down open) with the foundation.
#pragma once

void VIZORegisterCalendarServices();
