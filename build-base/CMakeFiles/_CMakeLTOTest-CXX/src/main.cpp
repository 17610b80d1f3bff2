// Calls foo and hands its result back as exit status.
int foo();

int main()
{
  return foo();
}
