// The fixed screen geometry: option rows, scrolling and hit testing.
#pragma once

float optionY(int option);
int hitTest(float x, float y, int *sub);
// Eases `scroll` toward the focused row and back into range; once per frame.
void scrollStep();
