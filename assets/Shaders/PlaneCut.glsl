// The solid parts of a module under construction.
#pass cull=off
#include Include/PlaneCut
