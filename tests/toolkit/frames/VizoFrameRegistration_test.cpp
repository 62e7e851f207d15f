/*
 * Checks that registering the toolkit's frame services twice yields one and the same object, and
 * restores the registration that stood before.
 */
#include "VizoFrameRegistration.h"

#include "VizoFrameServices.h"

#include <gtest/gtest.h>

TEST(VizoFrameRegistration, RegistersOnceAndAnswersTheSameObject)
{
    CVizoFrameServices* pPrevious = VizoFrameNeighbour::Register(nullptr);
    CVizoFrameServices* pServices = VIZORegisterFrameServices();
    EXPECT_EQ(pServices, &VizoFrameNeighbour::Get());
    EXPECT_EQ(pServices, VIZORegisterFrameServices());
    VizoFrameNeighbour::Register(pPrevious);
}
