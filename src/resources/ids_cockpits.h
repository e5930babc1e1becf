#pragma once
// Numbers of the cockpits page (controls, strings). Plain #defines: velarik.rc reads this file too.
