// Returns the constant 0x42, 66 in decimal, to its caller.
int foo()
{
  return 0x42;
}
