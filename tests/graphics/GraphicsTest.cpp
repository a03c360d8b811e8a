/*
 * Tests the Graphics view: conversion between world and view coordinates, panning in world units,
 * zoom steps and their bounds, and the 49 character cut of exception reasons. Each view test first
 * calls setOOPoint to set origin and zoom, so its numbers do not rest on earlier view state.
 */
#include "graphics/Graphics.h"
#include "graphics/GraphicsException.h"
#include "graphics/ResourceInfo.h"
#include "graphics/TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// A view coordinate is (world - origin) * zoom and the inverse divides back: with origin 5 and
// zoom 2, x 15 gives (15 - 5) * 2 = 20 and view 20 gives 20 / 2 + 5 = 15.
TEST(Graphics, ViewTransformsBothWays) {
    Graphics& g = testWindow();
    g.setOOPoint(0, 0, 4);
    EXPECT_EQ(g.transformXToViewCoordinate(10), 40.0);
    EXPECT_EQ(g.transformYToViewCoordinate(20), 80.0);
    EXPECT_EQ(g.transformXToWorldCoordinate(40), 10.0);
    EXPECT_EQ(g.transformYToWorldCoordinate(80), 20.0);

    g.setOOPoint(5, 5, 2);
    EXPECT_EQ(g.transformXToViewCoordinate(5), 0.0);
    EXPECT_EQ(g.transformXToViewCoordinate(15), 20.0);
    EXPECT_EQ(g.transformYToViewCoordinate(10), 10.0);
    EXPECT_EQ(g.transformXToWorldCoordinate(20), 15.0);
    EXPECT_EQ(g.transformYToWorldCoordinate(10), 10.0);

    g.moveHorizontal(-10); // in world units whatever the zoom: 20 pixels at zoom 2
    // The origin's x went from 5 to -5, so (15 + 5) * 2 = 40.
    EXPECT_EQ(g.transformXToViewCoordinate(15), 40.0);
    // The origin's y goes from 5 to 7.5: (10 - 7.5) * 2 = 5.
    g.moveVertical(2.5);
    EXPECT_EQ(g.transformYToViewCoordinate(10), 5.0);
    EXPECT_EQ(g.getWidth(), 800);
    EXPECT_EQ(g.getHeight(), 600);
}

TEST(Graphics, ZoomStepsAddUpAndStayBounded) {
    Graphics& g = testWindow();
    g.setOOPoint(0, 0, 4);
    for (int i = 0; i < 10; ++i)
        g.zoom(0.1);
    // Ten steps of 0.1 from 4 are summed in floating point and land just below 5, so a step is
    // added to the factor.
    EXPECT_EQ(g.getZoomFactor(), 4.9999999999999964);

    for (int i = 0; i < 100; ++i)
        g.zoom(-0.1);
    EXPECT_GT(g.getZoomFactor(), 0.0); // never zero or mirrored
    EXPECT_TRUE(std::isfinite(g.transformXToWorldCoordinate(100)));
    for (int i = 0; i < 10000; ++i)
        g.zoom(0.1);
    EXPECT_LE(g.getZoomFactor(), 40.0);

    // A view fitted to a huge or a tiny map keeps its factor while no key is held, and a step
    // never pushes it further out of bounds.
    for (double fitted : {0.05, 80.0}) {
        // The fitted factors lie outside the bounds: zoom(0) leaves them, a step further out is
        // refused, and a step back in applies to the fitted value, so 0.05 becomes 0.15 and 80
        // becomes 79.9.
        g.setOOPoint(0, 0, fitted);
        g.zoom(0);
        EXPECT_EQ(g.getZoomFactor(), fitted);
        g.zoom(fitted < 1 ? -0.1 : 0.1);
        EXPECT_EQ(g.getZoomFactor(), fitted);
        g.zoom(fitted < 1 ? 0.1 : -0.1);
        EXPECT_EQ(g.getZoomFactor(), fitted < 1 ? fitted + 0.1 : fitted - 0.1);
    }
}

// The prefix "Unable to set 800x600 video: " is 29 characters, so a 49 character cut keeps 20 of
// the 30 e's and drops the newline; shorter reasons keep theirs.
TEST(Graphics, ExceptionReasonsAreCutTo49Characters) {
    std::string error(30, 'e');
    char reason[256];
    std::snprintf(reason, sizeof(reason), "Unable to set %dx%d video: %s\n", 800, 600,
                  error.c_str());
    GraphicsException graphicsError(reason);
    EXPECT_EQ(std::strlen(graphicsError.getReason()), 49u);
    EXPECT_EQ(std::string(graphicsError.getReason()),
              "Unable to set 800x600 video: " + std::string(20, 'e'));
    EXPECT_STREQ(GraphicsException("short\n").getReason(), "short\n");
    EXPECT_EQ(std::strlen(ResourceException(reason).getReason()), 49u);
}
