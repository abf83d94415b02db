// The cheapest program there is: what starting any process costs here.
int main()
{
    return 0;
}
