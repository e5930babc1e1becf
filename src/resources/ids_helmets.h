#pragma once
// Numbers of the helmets page (controls, strings). Plain #defines: velarik.rc reads this file too.
