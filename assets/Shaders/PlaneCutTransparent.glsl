// The glass of a module under construction.
#pass blend=alpha depth=test
#include Include/PlaneCut
