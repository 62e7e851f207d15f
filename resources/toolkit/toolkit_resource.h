// Resource ids of the toolkit's own module. Ids are fixed: stored layouts and
// the themes refer to them by number.
#pragma once
