#pragma once

// Fills the table of screens: the one place that names every screen's class.
void fillScreenTable();
