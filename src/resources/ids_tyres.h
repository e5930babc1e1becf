#pragma once
// Numbers of the tyres page (controls, strings). Plain #defines: velarik.rc reads this file too.
